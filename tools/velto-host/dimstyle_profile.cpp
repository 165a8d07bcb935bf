// Profiling the dimension-style method entries by querying them over families and records.
#include "dimstyle_profile.h"

#include "key_file.h"
#include "record_fields.h"

#include <velto15.h>

#include <cstddef>

namespace veltohost {

namespace {

constexpr int kProbeCodes[] = {0, 3, 4, 5};
constexpr double kProbeNumbers[] = {0.0, -1.0};

std::size_t choicesOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::kFlag:
            return 2;
        case FieldKind::kCode:
            return std::size(kProbeCodes);
        case FieldKind::kValue:
            return std::size(kProbeNumbers);
    }
    return 1;
}

std::size_t probeRecordCount() {
    std::size_t count = 1;
    for (const RecordField& field : recordFields()) {
        count *= choicesOf(field.kind);
    }
    return count;
}

// Probe record number n: its digits, one per value in a mixed radix, pick each value's
// choice. Record 0 is the default record.
void setProbeRecord(KyDbDimStyleTableRecord& record, std::size_t n) {
    for (const RecordField& field : recordFields()) {
        const std::size_t radix = choicesOf(field.kind);
        const std::size_t choice = n % radix;
        n /= radix;
        switch (field.kind) {
            case FieldKind::kFlag:
                (record.*field.setFlag)(choice == 1);
                break;
            case FieldKind::kCode:
                (record.*field.setCode)(kProbeCodes[choice]);
                break;
            case FieldKind::kValue:
                (record.*field.setValue)(kProbeNumbers[choice]);
                break;
        }
    }
}

struct Query {
    KyDmDimstyleRules& rules;
    KyDbDimStyleTableRecord& record;

    // The answer of method index for family; false when the entry gives none.
    bool ask(int index, int family, bool* answered = nullptr) {
        rules.setDimstyleFamily(family);
        bool answer = false;
        const Torv::ErrorStatus status = rules.Editable(kDefaultKeyBase + index, answer, &record);
        if (answered != nullptr) {
            *answered = status == Torv::eSuccess;
        }
        return status == Torv::eSuccess && answer;
    }
};

// Notes what record n tells about entry index; true once nothing more can be learnt.
bool learn(Query& query, int index, bool firstAnswer, EntryProfile& profile) {
    const bool answer = query.ask(index, kOtherFamily);
    profile.readsRecord = profile.readsRecord || answer != firstAnswer;
    if (answer && !profile.everTrue) {
        profile.everTrue = true;
        for (int family = kFirstFamily; family <= kLastFamily; ++family) {
            profile.falseFamily[family] = !query.ask(index, family);
            profile.readsFamily = profile.readsFamily || profile.falseFamily[family];
        }
    }
    return profile.everTrue && profile.readsRecord;
}

bool isEntry(int index) {
    return index >= 0 && index < kDimstyleEntryCount;
}

// Profiles the entries of indices (each once) into profiles.
void profileEntries(const std::vector<int>& indices, std::vector<EntryProfile>& profiles) {
    KeyTable keys = defaultKeyTable(kDimstyleEntryCount);
    RuleKeyMappingStruct* table = keys.entries.data();
    KyDmDimstyleRules rules;
    rules.LoadRules(kRuleEditable, table);
    KyDbDimStyleTableRecord record;
    Query query{rules, record};

    struct Scan {
        int index;
        bool firstAnswer;
    };
    std::vector<Scan> open;
    for (int index : indices) {
        bool answered = false;
        const bool firstAnswer = query.ask(index, kOtherFamily, &answered);
        profiles[index].answers = answered;
        if (answered) {
            open.push_back({index, firstAnswer});
        }
    }
    // Records outer, entries inner: each record is built once. An entry leaves the scan as
    // soon as it has answered true and changed its answer with the record.
    const std::size_t records = probeRecordCount();
    for (std::size_t n = 0; n < records && !open.empty(); ++n) {
        setProbeRecord(record, n);
        for (std::size_t i = 0; i < open.size();) {
            if (learn(query, open[i].index, open[i].firstAnswer, profiles[open[i].index])) {
                open[i] = open.back();
                open.pop_back();
            } else {
                ++i;
            }
        }
    }
}

}  // namespace

std::vector<EntryProfile> dimstyleProfiles(const std::vector<int>& indices) {
    static std::vector<EntryProfile> profiles(kDimstyleEntryCount);
    static std::vector<bool> known(kDimstyleEntryCount);
    std::vector<int> missing;
    for (int index : indices) {
        if (isEntry(index) && !known[index]) {
            known[index] = true;
            missing.push_back(index);
        }
    }
    if (!missing.empty()) {
        profileEntries(missing, profiles);
    }
    std::vector<EntryProfile> result;
    for (int index : indices) {
        result.push_back(isEntry(index) ? profiles[index] : EntryProfile{});
    }
    return result;
}

std::string readsText(const EntryProfile& profile) {
    if (!profile.answers) {
        return "";
    }
    if (profile.readsRecord) {
        return profile.readsFamily ? "record, family" : "record";
    }
    return profile.readsFamily ? "family" : "nothing";
}

std::string falseFamiliesText(const EntryProfile& profile) {
    if (!profile.answers) {
        return "";
    }
    if (!profile.everTrue) {
        return "every family";
    }
    std::string text;
    for (int family = kFirstFamily; family <= kLastFamily; ++family) {
        if (profile.falseFamily[family]) {
            text += (text.empty() ? "" : ", ") + std::to_string(family);
        }
    }
    return text.empty() ? "never" : text;
}

}  // namespace veltohost
