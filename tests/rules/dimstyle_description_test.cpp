// Editable answers from the description that each built-in rule carries: the same status and
// answer as calling the rule's predicate, and a rule set's own method table, whose indices
// coincide with built-in ones, keeps being answered by its own predicates.
#include <velto15.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "corner_combinations.h"
#include "rules/dimstyle_description.h"
#include "rules/dimstyle_rule_methods.h"

namespace {

using namespace velto_detail;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const int kFamilies[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 6, 7, INT_MAX};
const int kCodes[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 6, 7, INT_MAX};
const double kValues[] = {0.0, -0.0,  kNaN, -1.0,
                          1.0, -kInf, kInf, std::numeric_limits<double>::denorm_min()};

// One record field: how many corner values it takes and how to store corner i.
struct Field {
    const char* name;
    std::size_t corners;
    void (*store)(KyDbDimStyleTableRecord&, std::size_t corner);
};

template <void (KyDbDimStyleTableRecord::*Set)(bool)>
void storeFlag(KyDbDimStyleTableRecord& r, std::size_t i) {
    (r.*Set)(i == 1);
}
template <void (KyDbDimStyleTableRecord::*Set)(int)>
void storeCode(KyDbDimStyleTableRecord& r, std::size_t i) {
    (r.*Set)(kCodes[i]);
}
template <void (KyDbDimStyleTableRecord::*Set)(double)>
void storeValue(KyDbDimStyleTableRecord& r, std::size_t i) {
    (r.*Set)(kValues[i]);
}

constexpr std::size_t kCodeCorners = sizeof(kCodes) / sizeof(kCodes[0]);
constexpr std::size_t kValueCorners = sizeof(kValues) / sizeof(kValues[0]);

const Field kFlagAField{"flagA", 2, storeFlag<&KyDbDimStyleTableRecord::setStyleFlagA>};
const Field kFlagBField{"flagB", 2, storeFlag<&KyDbDimStyleTableRecord::setStyleFlagB>};
const Field kFlagCField{"flagC", 2, storeFlag<&KyDbDimStyleTableRecord::setStyleFlagC>};
const Field kFlagDField{"flagD", 2, storeFlag<&KyDbDimStyleTableRecord::setStyleFlagD>};
const Field kFlagEField{"flagE", 2, storeFlag<&KyDbDimStyleTableRecord::setStyleFlagE>};
const Field kFlagFField{"flagF", 2, storeFlag<&KyDbDimStyleTableRecord::setStyleFlagF>};
const Field kFlagGField{"flagG", 2, storeFlag<&KyDbDimStyleTableRecord::setStyleFlagG>};
const Field kCodeAField{"codeA", kCodeCorners, storeCode<&KyDbDimStyleTableRecord::setStyleCodeA>};
const Field kCodeBField{"codeB", kCodeCorners, storeCode<&KyDbDimStyleTableRecord::setStyleCodeB>};
const Field kValueAField{"valueA", kValueCorners,
                         storeValue<&KyDbDimStyleTableRecord::setStyleValueA>};
const Field kValueBField{"valueB", kValueCorners,
                         storeValue<&KyDbDimStyleTableRecord::setStyleValueB>};
const Field kValueCField{"valueC", kValueCorners,
                         storeValue<&KyDbDimStyleTableRecord::setStyleValueC>};
const Field kValueDField{"valueD", kValueCorners,
                         storeValue<&KyDbDimStyleTableRecord::setStyleValueD>};
const Field kValueEField{"valueE", kValueCorners,
                         storeValue<&KyDbDimStyleTableRecord::setStyleValueE>};

// The fields that each record condition reads.
std::vector<const Field*> fieldsRead(std::uint8_t condition) {
    switch (condition) {
        case kFlagsCDNotBoth:
            return {&kFlagCField, &kFlagDField};
        case kFlagsEFNotBoth:
            return {&kFlagEField, &kFlagFField};
        case kValueANonZero:
            return {&kValueAField};
        case kValueBNonZero:
            return {&kValueBField};
        case kValueCNonZero:
            return {&kValueCField};
        case kCodeBNoneOf13456:
        case kCodeBIs4Or5:
        case kCodeBIs3Or4:
        case kCodeBNot4:
            return {&kCodeBField};
        case kFlagA:
            return {&kFlagAField};
        case kFlagACodeA346:
        case kFlagACodeANot46:
            return {&kFlagAField, &kCodeAField};
        case kFlagAAndM:
            return {&kFlagAField, &kFlagBField, &kFlagGField, &kValueBField};
        case kFlagACodeA346AndM:
        case kFlagACodeANot46AndM:
            return {&kFlagAField, &kCodeAField, &kFlagBField, &kFlagGField, &kValueBField};
        case kFlagBOrG:
            return {&kFlagBField, &kFlagGField};
        case kCodeBIs4Or5OrFlagBOrG:
        case kCodeBIs3Or4AndFlagBOrG:
        case kCodeBNot4AndFlagBOrG:
            return {&kCodeBField, &kFlagBField, &kFlagGField};
        case kFlagBOrGWithDistinctDE:
            return {&kFlagBField, &kFlagGField, &kValueDField, &kValueEField};
        default:
            return {};  // kNoRecordCondition, and the entry without a predicate
    }
}

// Fields that an entry does not read keep the values of one of these records.
KyDbDimStyleTableRecord everythingSet() {
    KyDbDimStyleTableRecord r;
    for (const Field* f : {&kFlagAField, &kFlagBField, &kFlagCField, &kFlagDField, &kFlagEField,
                           &kFlagFField, &kFlagGField}) {
        f->store(r, 1);
    }
    r.setStyleCodeA(4);
    r.setStyleCodeB(4);
    for (const Field* f :
         {&kValueAField, &kValueBField, &kValueCField, &kValueDField, &kValueEField}) {
        f->store(r, 2);  // NaN
    }
    return r;
}

// Calls visit(corners) with record holding every combination of corner values of fields;
// corners names the combination.
template <class Visit>
void forEachCombination(const std::vector<const Field*>& fields, KyDbDimStyleTableRecord& record,
                        Visit visit) {
    std::vector<std::size_t> counts;
    for (const Field* f : fields) {
        counts.push_back(f->corners);
    }
    velto_test::forEachCorner(counts, [&](const std::vector<std::size_t>& corner) {
        std::ostringstream text;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i]->store(record, corner[i]);
            text << fields[i]->name << " corner " << corner[i] << "; ";
        }
        visit(text.str());
    });
}

int keyOf(int index) {
    return 1000 + index;
}

std::vector<RuleKeyMappingStruct> everyEntry() {
    std::vector<RuleKeyMappingStruct> keys;
    for (int i = 0; i < kDimstyleRuleMethodCount; ++i) {
        keys.push_back({keyOf(i), i});
    }
    keys.push_back({0, 0});
    return keys;
}

TEST(DimstyleDescription, EditableAnswersAsThePredicateOfEveryEntry) {
    KyDmDimstyleRules rules;
    std::vector<RuleKeyMappingStruct> keys = everyEntry();
    RuleKeyMappingStruct* table = keys.data();
    ASSERT_EQ(rules.LoadRules(kRuleEditable, table), Torv::eSuccess);
    for (int index = 0; index < kDimstyleRuleMethodCount; ++index) {
        const std::vector<const Field*> fields = fieldsRead(kDimstyleDescriptions[index].condition);
        long mismatches = 0;
        std::string first;
        bool answered[2] = {false, false};
        for (const KyDbDimStyleTableRecord& background :
             {KyDbDimStyleTableRecord{}, everythingSet()}) {
            KyDbDimStyleTableRecord record = background;
            for (int family : kFamilies) {
                rules.setDimstyleFamily(family);
                forEachCombination(fields, record, [&](const std::string& corners) {
                    for (bool before : {false, true}) {
                        bool fromDescription = before;
                        bool fromPredicate = before;
                        const Torv::ErrorStatus described =
                            rules.Editable(keyOf(index), fromDescription, &record);
                        const bool current = gpCurrentDimstyleRules == &rules;
                        const Torv::ErrorStatus called =
                            rules.check(kRuleEditable, keyOf(index), fromPredicate);
                        if (described == Torv::eSuccess) {
                            answered[fromDescription] = true;
                        }
                        if (described != called || fromDescription != fromPredicate || !current) {
                            if (mismatches++ == 0) {
                                std::ostringstream out;
                                out << "family " << family << ", " << corners << "answer before "
                                    << before << ": Editable " << described << "/"
                                    << fromDescription << ", predicate " << called << "/"
                                    << fromPredicate;
                                first = out.str();
                            }
                        }
                    }
                });
            }
        }
        EXPECT_EQ(mismatches, 0) << "entry " << index << ", first mismatch: " << first;
        // Guards the sweep: every entry with a predicate gave some answer, and an entry with a
        // record condition both answers.
        if (gDimstyleRuleMethods[index].method != nullptr) {
            EXPECT_TRUE(answered[0] || answered[1]) << "entry " << index;
        }
        if (!fields.empty()) {
            EXPECT_TRUE(answered[0] && answered[1]) << "entry " << index;
        }
    }
}

// Family codes outside 1 to 6 all answer as family 0, also those whose low bits spell one of
// the codes 1 to 6.
TEST(DimstyleDescription, FamiliesOutsideOneToSixAnswerAsFamilyZero) {
    KyDmDimstyleRules rules;
    std::vector<RuleKeyMappingStruct> keys = everyEntry();
    RuleKeyMappingStruct* table = keys.data();
    ASSERT_EQ(rules.LoadRules(kRuleEditable, table), Torv::eSuccess);
    const int families[] = {-2, -3, 9, 13, 14, 0x100 + 5, INT_MIN + 6};
    for (KyDbDimStyleTableRecord record : {KyDbDimStyleTableRecord{}, everythingSet()}) {
        for (int index = 0; index < kDimstyleRuleMethodCount; ++index) {
            bool expected = false;
            rules.setDimstyleFamily(0);
            const Torv::ErrorStatus expectedStatus =
                rules.Editable(keyOf(index), expected, &record);
            for (int family : families) {
                rules.setDimstyleFamily(family);
                bool answer = expected;
                EXPECT_EQ(rules.Editable(keyOf(index), answer, &record), expectedStatus)
                    << "entry " << index << ", family " << family;
                EXPECT_EQ(answer, expected) << "entry " << index << ", family " << family;
            }
        }
    }
}

// Predicates of a method table of a caller's own, as long as the built-in one: predicate I
// notes that it ran and answers whether I is even; the one of kFailing fails without answering.
constexpr int kFailing = 5;
int gRan = -1;
template <int I>
Torv::ErrorStatus ownPredicate(bool& answer) {
    gRan = I;
    if (I == kFailing) {
        return Torv::eObjectErased;
    }
    answer = I % 2 == 0;
    return Torv::eSuccess;
}

struct OwnMethods {
    RuleMethodMappingStruct entries[kDimstyleRuleMethodCount];
};
template <std::size_t... I>
constexpr OwnMethods makeOwnMethods(std::index_sequence<I...>) {
    return OwnMethods{{RuleMethodMappingStruct{static_cast<int>(I), ownPredicate<I>}...}};
}
constexpr OwnMethods kOwnMethods =
    makeOwnMethods(std::make_index_sequence<kDimstyleRuleMethodCount>());

// A dimension-style rule set that also loads its own method table.
class OwnTableRules : public KyDmDimstyleRules {
  public:
    Torv::ErrorStatus loadOwn(std::vector<RuleKeyMappingStruct>& keys) {
        const RuleMethodMappingStruct* methods = kOwnMethods.entries;
        RuleKeyMappingStruct* table = keys.data();
        return KyDmRules::LoadRules(kRuleEditable, methods, kDimstyleRuleMethodCount, table);
    }
};

// Keys offset + i bound to method index i, with the end mark.
std::vector<RuleKeyMappingStruct> keysFrom(int offset) {
    std::vector<RuleKeyMappingStruct> keys;
    for (int i = 0; i < kDimstyleRuleMethodCount; ++i) {
        keys.push_back({offset + i, i});
    }
    keys.push_back({0, 0});
    return keys;
}

// Every key from offset on runs its own predicate: its status, its answer or none.
void expectOwnPredicatesAnswer(OwnTableRules& rules, int offset, KyDbDimStyleTableRecord& record) {
    for (int i = 0; i < kDimstyleRuleMethodCount; ++i) {
        SCOPED_TRACE(i);
        for (bool before : {false, true}) {
            gRan = -1;
            bool answer = before;
            const Torv::ErrorStatus status = rules.Editable(offset + i, answer, &record);
            EXPECT_EQ(gRan, i);
            EXPECT_EQ(status, i == kFailing ? Torv::eObjectErased : Torv::eSuccess);
            EXPECT_EQ(answer, i == kFailing ? before : i % 2 == 0);
        }
    }
}

// Every key from offset on answers as the built-in entry of its index in a plain rule set.
void expectBuiltInAnswers(OwnTableRules& rules, int offset, KyDbDimStyleTableRecord& record) {
    KyDmDimstyleRules plain;
    std::vector<RuleKeyMappingStruct> keys = keysFrom(offset);
    RuleKeyMappingStruct* table = keys.data();
    ASSERT_EQ(plain.LoadRules(kRuleEditable, table), Torv::eSuccess);
    plain.setDimstyleFamily(rules.dimstyleFamily());
    for (int i = 0; i < kDimstyleRuleMethodCount; ++i) {
        SCOPED_TRACE(i);
        bool expected = false;
        const Torv::ErrorStatus expectedStatus = plain.Editable(offset + i, expected, &record);
        gRan = -1;
        bool answer = !expected;
        const bool before = answer;
        const Torv::ErrorStatus status = rules.Editable(offset + i, answer, &record);
        EXPECT_EQ(status, expectedStatus);
        EXPECT_EQ(answer, expectedStatus == Torv::eSuccess ? expected : before);
        EXPECT_EQ(gRan, -1);
    }
}

class OwnMethodTable : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        record = everythingSet();
        rules.setDimstyleFamily(GetParam());
    }
    OwnTableRules rules;
    KyDbDimStyleTableRecord record;
};

TEST_P(OwnMethodTable, OwnRulesRunTheirPredicatesWhereBuiltInIndicesCoincide) {
    std::vector<RuleKeyMappingStruct> own = keysFrom(2000);
    ASSERT_EQ(rules.loadOwn(own), Torv::eSuccess);
    expectOwnPredicatesAnswer(rules, 2000, record);
}

TEST_P(OwnMethodTable, OwnAndBuiltInRulesSideBySideAndInACopy) {
    std::vector<RuleKeyMappingStruct> builtIn = keysFrom(1000);
    RuleKeyMappingStruct* table = builtIn.data();
    ASSERT_EQ(rules.LoadRules(kRuleEditable, table), Torv::eSuccess);
    std::vector<RuleKeyMappingStruct> own = keysFrom(2000);
    ASSERT_EQ(rules.loadOwn(own), Torv::eSuccess);
    // Keys bound by the own table first keep their own rules when the built-in table binds
    // them again.
    std::vector<RuleKeyMappingStruct> again = keysFrom(2000);
    table = again.data();
    ASSERT_EQ(rules.LoadRules(kRuleEditable, table), Torv::eSuccess);

    expectBuiltInAnswers(rules, 1000, record);
    expectOwnPredicatesAnswer(rules, 2000, record);
    OwnTableRules copy(rules);
    expectBuiltInAnswers(copy, 1000, record);
    expectOwnPredicatesAnswer(copy, 2000, record);
}

INSTANTIATE_TEST_SUITE_P(Families, OwnMethodTable, ::testing::Values(0, 2, 5, 6));

}  // namespace
