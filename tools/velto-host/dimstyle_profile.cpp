// Profiling the dimension-style method entries by querying them over families and records.
#include "dimstyle_profile.h"

#include "key_file.h"
#include "record_fields.h"

#include <velto15.h>

#include <algorithm>
#include <cstddef>
#include <functional>

namespace velto_host {

namespace {

// Every code that a condition names, and 0.
constexpr int kProbeCodes[] = {0, 1, 3, 4, 5, 6};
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

// Asks the entry for families 1 to 6 with the first record that made it answer true for
// family 0.
void learnFamilies(Query& query, int index, EntryProfile& profile) {
    profile.everTrue = true;
    for (int family = kFirstFamily; family <= kLastFamily; ++family) {
        profile.falseFamily[family] = !query.ask(index, family);
        profile.readsFamily = profile.readsFamily || profile.falseFamily[family];
    }
}

// Finds the values the entry reads from its answers for family 0 over every probe record:
// each record whose value v is not at its first choice is compared with the record that
// differs from it in v alone, at its first choice. (Any two records that differ in v alone
// and answer differently make one of such pairs differ too.)
void learnValues(const std::vector<char>& answers, EntryProfile& profile) {
    if (std::adjacent_find(answers.begin(), answers.end(), std::not_equal_to<>()) ==
        answers.end()) {
        return;  // the same answer for every record: it reads no value
    }
    std::size_t weight = 1;  // of value v's digit in a probe record number
    for (std::size_t v = 0; v < recordFields().size(); ++v) {
        const std::size_t radix = choicesOf(recordFields()[v].kind);
        const std::size_t block = weight * radix;  // records that differ in v and above
        bool reads = false;
        for (std::size_t first = 0; first < answers.size() && !reads; first += block) {
            // first + offset has v at its first choice; other the same record with another.
            for (std::size_t offset = 0; offset < weight && !reads; ++offset) {
                for (std::size_t other = first + weight + offset; other < first + block;
                     other += weight) {
                    reads = reads || answers[other] != answers[first + offset];
                }
            }
        }
        profile.readsValue[v] = reads;
        profile.readsRecord = profile.readsRecord || reads;
        weight *= radix;
    }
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
        std::vector<char> answers;  // for family 0, by probe record
    };
    const std::size_t records = probeRecordCount();
    std::vector<Scan> scans;
    for (int index : indices) {
        bool answered = false;
        query.ask(index, kOtherFamily, &answered);
        profiles[index].answers = answered;
        if (answered) {
            scans.push_back({index, std::vector<char>(records)});
        }
    }
    // Records outer, entries inner: each record is built once.
    for (std::size_t n = 0; n < records && !scans.empty(); ++n) {
        setProbeRecord(record, n);
        for (Scan& scan : scans) {
            const bool answer = query.ask(scan.index, kOtherFamily);
            scan.answers[n] = answer;
            if (answer && !profiles[scan.index].everTrue) {
                learnFamilies(query, scan.index, profiles[scan.index]);
            }
        }
    }
    for (const Scan& scan : scans) {
        learnValues(scan.answers, profiles[scan.index]);
    }
}

// Appends item to a list of the form "a, b".
void appendListed(std::string& list, const std::string& item) {
    list += (list.empty() ? "" : ", ") + item;
}

}  // namespace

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

std::string recordValuesText(const EntryProfile& profile) {
    if (!profile.answers) {
        return "";
    }
    std::string text;
    for (std::size_t v = 0; v < recordFields().size(); ++v) {
        if (profile.readsValue[v]) {
            appendListed(text, recordFields()[v].name);
        }
    }
    return text.empty() ? "none" : text;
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
            appendListed(text, std::to_string(family));
        }
    }
    return text.empty() ? "never" : text;
}

}  // namespace velto_host
