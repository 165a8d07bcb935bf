// What each dimension-style method entry reads and for which families it answers false,
// found by asking the library rather than taken from a description.
#ifndef VELTO_TOOLS_VELTO_HOST_DIMSTYLE_PROFILE_H
#define VELTO_TOOLS_VELTO_HOST_DIMSTYLE_PROFILE_H

#include "record_fields.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace velto_host {

constexpr int kDimstyleEntryCount = 93;  // method indices 0 to 92
constexpr int kFirstFamily = 1;          // the family codes the rules single out: 1 to 6
constexpr int kLastFamily = 6;
constexpr int kOtherFamily = 0;  // stands for every family outside 1 to 6

struct EntryProfile {
    bool answers = false;      // false: the entry gave no answer (it has no predicate)
    bool readsFamily = false;  // some record made its answer differ between families
    bool readsRecord = false;  // its answer for family 0 differed between records
    // readsValue[v]: changing record value v alone, with the others held, changed its answer
    // for family 0 (v in the order of recordFields()).
    std::array<bool, kRecordFieldCount> readsValue{};
    bool everTrue = false;  // some record made it answer true for family 0
    // falseFamily[f], f in 1 to 6: false for family f with the first record that made
    // the entry answer true for family 0.
    std::array<bool, kLastFamily + 1> falseFamily{};
};

// The probe records: they combine, value by value, each flag false and true, each code 0, 1
// and 3 to 6, and each number 0 and -1, enough for every record condition of the rules to
// come out both ways. setProbeRecord sets every value of record to those of probe record n,
// n below probeRecordCount(); record 0 is a new record.
std::size_t probeRecordCount();
void setProbeRecord(KyDbDimStyleTableRecord& record, std::size_t n);

// Profiles of the entries of indices, in their order, from Editable queries over families 0
// to 6 and the probe records. Every entry is asked with every probe record, so that each value it
// reads shows as a pair of records that differ in that value alone. Runs every Editable on a
// rule set of its own. An entry is profiled once; later calls give the same profile. An
// index outside 0 to 92 gets a profile without answers.
std::vector<EntryProfile> dimstyleProfiles(const std::vector<int>& indices);

// "nothing", "family", "record" or "record, family"; empty for an entry without answers.
std::string readsText(const EntryProfile& profile);
// The names of the record values the entry reads, as "styleFlagC, styleFlagD"; "none" when it
// reads none; empty for an entry without answers.
std::string recordValuesText(const EntryProfile& profile);
// The false families as "2, 6"; "never" when there are none; "every family" for an entry
// that never answered true; empty for an entry without answers.
std::string falseFamiliesText(const EntryProfile& profile);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_DIMSTYLE_PROFILE_H
