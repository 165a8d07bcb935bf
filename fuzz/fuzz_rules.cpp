// Fuzz target of the rule sets: bytes become key tables, loads of any type, copies,
// assignments and queries on several dimension-style and plot rule sets in turn. A model of
// the bindings predicts every status; a query that fails must leave its answer untouched.
#include "fuzz_input.h"

#include <kyhost.h>
#include <velto15.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using velto_fuzz::FuzzInput;

// Runs the input as a program of small steps over three dimension-style and three plot slots, each
// pairing a real rule set with a model of what it should hold. Steps that load, set, copy or renew
// change both sides alike, and queries then compare them. Which rule set the predicates read is
// tracked apart from the slot being asked, because a direct check may read another one. Plot
// answers are computed from the model, while dimension-style answers are learned from the first
// reply and must repeat until something they depend on may have changed. At the end the count of
// live blocks must be back where it began.
constexpr int kSets = 3;  // of each kind
// Sizes of the two method tables. An index from 0 to the size less one can be loaded, but the
// last, 92 here and 5 for plots, leaves its key unavailable to queries.
constexpr int kDimstyleMethods = 93;
constexpr int kPlotMethods = 6;
constexpr int kMaxKeys = 24;

// The type is stored beside the method because the key alone selects the entry; a query of another
// type finds the key and still fails.
struct Binding {
    int type;
    int methodIndex;
};
// What a rule table should hold: key to the first binding loaded for it.
using Bindings = std::map<int, Binding>;

// The method index a query of this type and key runs, or -1 for eNotAvailable.
int boundMethod(const Bindings& bindings, int type, int key, int methodCount) {
    const auto found = bindings.find(key);
    // A key loaded first under type 1 and again under type 2 keeps type 1, so a query of type 2
    // gives -1 here although the key exists.
    if (found == bindings.end() || found->second.type != type ||
        found->second.methodIndex == methodCount - 1) {
        return -1;
    }
    return found->second.methodIndex;
}

// The rule set sits in an optional so that it can be destroyed and rebuilt while the slot keeps
// its address, which identifies the current set. The record belongs to the program and is only
// pointed to. The null record and family 0 are what a new rule set must report.
struct DimstyleSlot {
    std::optional<KyDmDimstyleRules> rules;
    Bindings bindings;
    KyDbDimStyleTableRecord* record = nullptr;
    int family = 0;
};

// An empty cfg and a cleared flag model a rule set that has just been built.
struct PlotSlot {
    std::optional<WyHcRules> rules;
    Bindings bindings;
    std::string cfg;
    bool plotToFile = false;
};

// A query's outcome, asked once with the answer false beforehand and once with it true.
struct Outcome {
    Torv::ErrorStatus status;
    bool answer;
};

template <typename Query>
Outcome ask(Query query) {
    // The two starting values tell writing from not writing: a query that reported success without
    // setting its answer would leave false and true, which differ. The query runs twice, so it has
    // to be repeatable.
    bool fromFalse = false;
    bool fromTrue = true;
    const Torv::ErrorStatus first = query(fromFalse);
    const Torv::ErrorStatus second = query(fromTrue);
    FUZZ_CHECK(first == second);
    if (first != Torv::eSuccess) {
        FUZZ_CHECK(!fromFalse && fromTrue);  // untouched
    } else {
        FUZZ_CHECK(fromFalse == fromTrue);  // written, and alike both times
    }
    // After a failure the answer is just the untouched false, so callers look at the status first.
    return {first, fromFalse};
}

// Equality ignoring ASCII letter case, over the whole length.
bool sameIgnoringCase(const std::string& text, const char* name) {
    // Folds only A to Z, whatever the locale, so a byte such as 0xC9 matches nothing but itself.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    std::size_t i = 0;
    for (; i < text.size() && name[i] != '\0'; ++i) {
        if (lower(text[i]) != lower(name[i])) {
            return false;
        }
    }
    // Both texts must end together; otherwise "i" or "inn" would pass for "in".
    return i == text.size() && name[i] == '\0';
}

std::string text(FuzzInput& in) {
    // Matches in several letter cases next to near misses: spaces before or after, a missing
    // letter, an extra one, a byte outside ASCII.
    static const char* const kTexts[] = {"",   "in",   "IN",   "In",    "mm",   "MM",
                                         "mM", "None", "NONE", "nONE",  "in ",  " in",
                                         "i",  "inn",  "Non",  "None.", "\xC9N"};
    // There are 17 fixed texts, so choices 17 to 19 build one of up to five raw bytes instead.
    const unsigned choice = in.below(20);
    if (choice < sizeof kTexts / sizeof kTexts[0]) {
        return kTexts[choice];
    }
    std::string made;
    for (unsigned n = in.below(6); n > 0; --n) {
        const char c = static_cast<char>(in.byte());
        // The text is handed on as a C string, which ends at the first zero byte; one inside would
        // make the model longer than the rule set's copy.
        if (c == '\0') {
            break;
        }
        made += c;
    }
    return made;
}

class RulesProgram {
  public:
    // From here on a slot holds a rule set whenever a step begins, so the steps dereference it
    // without asking.
    explicit RulesProgram(FuzzInput& in) : in_(in) {
        for (int i = 0; i < kSets; ++i) {
            dimstyle_[i].rules.emplace();
            plot_[i].rules.emplace();
        }
    }

    void run() {
        while (!in_.empty()) {
            step();
        }
    }

  private:
    void step() {
        // Both slot numbers are drawn before the action is known, though only the copies use the
        // second.
        const unsigned slot = in_.below(kSets);
        const unsigned other = in_.below(kSets);
        switch (in_.below(16)) {
            case 0:
                loadDimstyle(dimstyle_[slot]);
                break;
            case 1:
                loadPlot(plot_[slot]);
                break;
            case 2:
            case 3:
                editable(dimstyle_[slot]);
                break;
            case 4:
            case 5:
                plotQuery(plot_[slot], in_.flag());
                break;
            case 6:
                directDimstyleCheck(dimstyle_[slot]);
                break;
            case 7:
                directPlotCheck(plot_[slot]);
                break;
            case 8:
                dimstyle_[slot].family = in_.smallOrAny(-1, 8);
                dimstyle_[slot].rules->setDimstyleFamily(dimstyle_[slot].family);
                FUZZ_CHECK(dimstyle_[slot].rules->dimstyleFamily() == dimstyle_[slot].family);
                // The predicates may read the family, so answers learned under the old one no
                // longer bind. The same goes for the record and its contents in the next two
                // actions.
                dimstyleContextChanged();
                break;
            case 9:
                dimstyle_[slot].record = pickRecord();
                dimstyle_[slot].rules->setDimstyleData(dimstyle_[slot].record);
                FUZZ_CHECK(dimstyle_[slot].rules->dimstyleData() == dimstyle_[slot].record);
                dimstyleContextChanged();
                break;
            case 10:
                // Several slots may point to this record, so the learned answers are dropped
                // whichever slot is current.
                changeRecord(records_[in_.below(2)]);
                dimstyleContextChanged();
                break;
            case 11:
                setPlotCfg(plot_[slot]);
                break;
            case 12:
                plot_[slot].plotToFile = in_.flag();
                plot_[slot].rules->setPlotToFile(plot_[slot].plotToFile);
                FUZZ_CHECK(plot_[slot].rules->getPlotToFile() == plot_[slot].plotToFile);
                break;
            case 13:
                copyDimstyle(slot, other);
                break;
            case 14:
                copyPlot(slot, other);
                break;
            default:
                renew(slot);
                break;
        }
    }

    // A key table from the input, ended by key 0, with its method indices in and out of range.
    std::vector<RuleKeyMappingStruct> keyTable(int methodCount) {
        std::vector<RuleKeyMappingStruct> table;
        for (unsigned n = in_.below(kMaxKeys); n > 0; --n) {
            // The narrow range makes keys repeat and lets queries hit them. It includes 0, which
            // ends the table early, and the pairs behind it must then have no effect.
            const int key = in_.smallOrAny(-3, 12);
            // Reaches two steps past either end: -2 and -1 below, methodCount and methodCount + 1
            // above.
            table.push_back({key, in_.smallOrAny(-2, methodCount + 1)});
        }
        // The index beside the closing key is arbitrary, because loading has to stop at the key
        // without judging it.
        table.push_back({0, in_.int32()});
        return table;
    }

    // Loads into rules and bindings alike; checks the status and that the tables stay as
    // they were.
    template <typename Rules>
    void load(Rules& rules, Bindings& bindings, int methodCount) {
        const int type = in_.smallOrAny(-1, 3);
        std::vector<RuleKeyMappingStruct> table = keyTable(methodCount);
        const std::vector<RuleKeyMappingStruct> before = table;
        RuleKeyMappingStruct* pointer = in_.below(16) == 0 ? nullptr : table.data();
        RuleKeyMappingStruct* const pointerBefore = pointer;

        const Torv::ErrorStatus status = rules.LoadRules(type, pointer);

        FUZZ_CHECK(pointer == pointerBefore);
        for (std::size_t i = 0; i < table.size(); ++i) {
            FUZZ_CHECK(table[i].key == before[i].key &&
                       table[i].methodIndex == before[i].methodIndex);
        }
        if (status == Torv::eOutOfMemory) {
            return;  // this load adds nothing
        }
        // A null table is expected to fail with this status and to bind nothing.
        Torv::ErrorStatus expected = Torv::eNotAvailable;
        if (pointer != nullptr) {
            expected = Torv::eSuccess;
            for (const RuleKeyMappingStruct& pair : table) {
                if (pair.key == 0) {
                    break;
                }
                // A bad index ends the load but keeps what came before. Pairs (1, 5), (2, -1), (3,
                // 7) bind key 1, fail at key 2 and never reach key 3.
                if (pair.methodIndex < 0 || pair.methodIndex >= methodCount) {
                    expected = Torv::eNotAvailable;
                    break;
                }
                // An existing entry is left alone by emplace, so the first binding of a key wins,
                // within one table and across loads, even under another type. The type itself is
                // not restricted: -1 is stored like any other.
                bindings.emplace(pair.key, Binding{type, pair.methodIndex});
            }
        }
        FUZZ_CHECK(status == expected);
    }

    void loadDimstyle(DimstyleSlot& slot) {
        load(*slot.rules, slot.bindings, kDimstyleMethods);
        dimstyleContextChanged();
    }

    void loadPlot(PlotSlot& slot) { load(*slot.rules, slot.bindings, kPlotMethods); }

    // Answers of the dimension-style predicates under one current rule set, family and
    // record: whichever rule set runs predicate i then, it answers alike.
    void dimstyleContextChanged() { dimstyleAnswers_.clear(); }

    void checkDimstyleAnswer(int methodIndex, bool answer) {
        // The first answer of a method is stored and so agrees with itself; later ones are
        // compared with the stored one.
        const auto seen = dimstyleAnswers_.emplace(methodIndex, answer);
        FUZZ_CHECK(seen.first->second == answer);
    }

    void editable(DimstyleSlot& slot) {
        const int key = in_.smallOrAny(-3, 12);
        KyDbDimStyleTableRecord* record = in_.flag() ? pickRecord() : nullptr;
        // This has to come before the query: answers learned from another rule set or record would
        // otherwise be held against this one.
        if (currentDimstyle_ != &slot || record != nullptr) {
            dimstyleContextChanged();
        }
        // The set becomes current even if the query then fails for want of a record.
        currentDimstyle_ = &slot;
        // A record passed to the query stays with the rule set afterwards, while null keeps the
        // earlier one; the check after the query confirms both.
        if (record != nullptr) {
            slot.record = record;
        }
        const Outcome outcome =
            ask([&](bool& answer) { return slot.rules->Editable(key, answer, record); });
        FUZZ_CHECK(slot.rules->dimstyleData() == slot.record);
        // The missing record is reported ahead of the key, so even an unbound key gives
        // eNullPointer.
        if (slot.record == nullptr) {
            FUZZ_CHECK(outcome.status == Torv::eNullPointer);
            return;
        }
        const int method = boundMethod(slot.bindings, kRuleEditable, key, kDimstyleMethods);
        FUZZ_CHECK(outcome.status == (method < 0 ? Torv::eNotAvailable : Torv::eSuccess));
        if (method >= 0) {
            checkDimstyleAnswer(method, outcome.answer);
        }
    }

    // check called directly: the predicates read whichever rule set began the last query.
    void directDimstyleCheck(DimstyleSlot& slot) {
        const int type = in_.smallOrAny(-1, 3);
        const int key = in_.smallOrAny(-3, 12);
        const Outcome outcome =
            ask([&](bool& answer) { return slot.rules->check(type, key, answer); });
        // The slot decides which method runs, but the current set decides its answer. After a
        // query on slot 2, a direct check on slot 0 uses the bindings of slot 0 and must agree
        // with answers learned from slot 2.
        const int method = boundMethod(slot.bindings, type, key, kDimstyleMethods);
        FUZZ_CHECK(outcome.status == (method < 0 ? Torv::eNotAvailable : Torv::eSuccess));
        if (method < 0) {
            return;
        }
        // With no set queried yet, or the current one destroyed, the predicates have nothing to
        // read and must answer false.
        if (currentDimstyle_ == nullptr) {
            FUZZ_CHECK(!outcome.answer);
        } else {
            checkDimstyleAnswer(method, outcome.answer);
        }
    }

    // Predicts from the set that began the last plot query, which need not be the one being
    // checked.
    bool plotAnswer(int methodIndex) const {
        if (currentPlot_ == nullptr) {
            return false;
        }
        switch (methodIndex) {
            case 0:
                return sameIgnoringCase(currentPlot_->cfg, "in");
            case 1:
                return sameIgnoringCase(currentPlot_->cfg, "mm");
            case 2:
            case 3:
                return sameIgnoringCase(currentPlot_->cfg, "None");
            // Only index 4 arrives here, since boundMethod turns the last index, 5, into -1.
            default:
                return currentPlot_->plotToFile;
        }
    }

    void plotQuery(PlotSlot& slot, bool checkBox) {
        const int key = in_.smallOrAny(-3, 12);
        // Set before the call, because the prediction below reads the cfg and flag through this
        // pointer.
        currentPlot_ = &slot;
        const Outcome outcome = ask([&](bool& answer) {
            return checkBox ? slot.rules->PTFCheckBox(key, answer)
                            : slot.rules->OnState(key, answer);
        });
        // Only OnState insists on a cfg, and does so before looking at the key. The check box goes
        // on with an empty one, which then equals none of the names.
        if (!checkBox && slot.cfg.empty()) {
            FUZZ_CHECK(outcome.status == Torv::eNullPointer);
            return;
        }
        // Both kinds of query look up bindings of type kRuleOnState; the check box has no type of
        // its own.
        const int method = boundMethod(slot.bindings, kRuleOnState, key, kPlotMethods);
        FUZZ_CHECK(outcome.status == (method < 0 ? Torv::eNotAvailable : Torv::eSuccess));
        if (method >= 0) {
            FUZZ_CHECK(outcome.answer == plotAnswer(method));
        }
    }

    void directPlotCheck(PlotSlot& slot) {
        const int type = in_.smallOrAny(-1, 3);
        const int key = in_.smallOrAny(-3, 12);
        const Outcome outcome =
            ask([&](bool& answer) { return slot.rules->check(type, key, answer); });
        // No cfg test comes first here: an empty one is no error for a direct check, it only makes
        // the name comparisons false.
        const int method = boundMethod(slot.bindings, type, key, kPlotMethods);
        FUZZ_CHECK(outcome.status == (method < 0 ? Torv::eNotAvailable : Torv::eSuccess));
        if (method >= 0) {
            FUZZ_CHECK(outcome.answer == plotAnswer(method));
        }
    }

    void setPlotCfg(PlotSlot& slot) {
        slot.cfg = text(in_);
        // Covers both ways to change the text: the setter, and assignment through the reference
        // that plotCfg returns.
        if (in_.flag()) {
            CString cfg(slot.cfg.c_str());
            slot.rules->setPlotCfg(cfg);
        } else {
            slot.rules->plotCfg() = slot.cfg.c_str();
        }
        // Only the length is compared here; the content shows later in the answers of the name
        // predicates.
        FUZZ_CHECK(slot.rules->plotCfg().GetLength() == static_cast<int>(slot.cfg.size()));
    }

    KyDbDimStyleTableRecord* pickRecord() { return &records_[in_.below(2)]; }

    // Slots pointing to the record are not told of the change, so the caller has to clear the
    // learned answers.
    void changeRecord(KyDbDimStyleTableRecord& record) {
        const bool flag = in_.flag();
        const int code = in_.smallOrAny(-2, 8);
        const double value = in_.number();
        switch (in_.below(14)) {
            case 0:
                record.setStyleFlagA(flag);
                break;
            case 1:
                record.setStyleCodeA(code);
                break;
            case 2:
                record.setStyleValueA(value);
                break;
            case 3:
                record.setStyleValueB(value);
                break;
            case 4:
                record.setStyleFlagB(flag);
                break;
            case 5:
                record.setStyleCodeB(code);
                break;
            case 6:
                record.setStyleValueC(value);
                break;
            case 7:
                record.setStyleFlagC(flag);
                break;
            case 8:
                record.setStyleFlagD(flag);
                break;
            case 9:
                record.setStyleFlagE(flag);
                break;
            case 10:
                record.setStyleFlagF(flag);
                break;
            case 11:
                record.setStyleValueD(value);
                break;
            case 12:
                record.setStyleFlagG(flag);
                break;
            default:
                record.setStyleValueE(value);
                break;
        }
    }

    // Copy-constructs into or assigns to slot target from slot source (possibly itself).
    void copyDimstyle(unsigned target, unsigned source) {
        DimstyleSlot& to = dimstyle_[target];
        const DimstyleSlot& from = dimstyle_[source];
        // A slot copied onto itself always takes the assignment, since constructing would destroy
        // the source first.
        if (target != source && in_.flag()) {
            // The slot is dropped as the current one before its rule set goes. Assignment keeps
            // the object alive, so a target that was current stays current with its new contents.
            forgetDimstyle(to);
            to.rules.reset();
            to.rules.emplace(*from.rules);
        } else {
            *to.rules = *from.rules;
        }
        // The bindings are replaced and not merged: keys that only the target knew must be gone.
        to.bindings = from.bindings;
        to.record = from.record;
        to.family = from.family;
        FUZZ_CHECK(to.rules->dimstyleData() == to.record);
        FUZZ_CHECK(to.rules->dimstyleFamily() == to.family);
        dimstyleContextChanged();
    }

    void copyPlot(unsigned target, unsigned source) {
        PlotSlot& to = plot_[target];
        const PlotSlot& from = plot_[source];
        if (target != source && in_.flag()) {
            forgetPlot(to);
            to.rules.reset();
            to.rules.emplace(*from.rules);
        } else {
            *to.rules = *from.rules;
        }
        // No learned answers need clearing as they do for dimension styles, because plot answers
        // are worked out afresh from these fields.
        to.bindings = from.bindings;
        to.cfg = from.cfg;
        to.plotToFile = from.plotToFile;
        FUZZ_CHECK(to.rules->getPlotToFile() == to.plotToFile);
        FUZZ_CHECK(to.rules->plotCfg().GetLength() == static_cast<int>(to.cfg.size()));
    }

    // Destroys one rule set of each kind and builds new, empty ones in their place.
    void renew(unsigned slot) {
        forgetDimstyle(dimstyle_[slot]);
        dimstyle_[slot] = DimstyleSlot();
        // A default slot holds no rule set, so one has to be built before the next step
        // dereferences it.
        dimstyle_[slot].rules.emplace();
        forgetPlot(plot_[slot]);
        plot_[slot] = PlotSlot();
        plot_[slot].rules.emplace();
    }

    // A rule set that is destroyed stops being the current one.
    void forgetDimstyle(const DimstyleSlot& slot) {
        if (currentDimstyle_ == &slot) {
            currentDimstyle_ = nullptr;
        }
        // Done even if the slot was not the current one; losing learned answers only means that
        // they are learned again.
        dimstyleContextChanged();
    }

    void forgetPlot(const PlotSlot& slot) {
        if (currentPlot_ == &slot) {
            currentPlot_ = nullptr;
        }
    }

    FuzzInput& in_;
    // Declared before the slots and thus destroyed after them, so the records outlive the rule
    // sets that point to them.
    KyDbDimStyleTableRecord records_[2];
    DimstyleSlot dimstyle_[kSets];
    PlotSlot plot_[kSets];
    // These point into the arrays above and own nothing. Null means that no query has run yet or
    // that the set has since been destroyed.
    const DimstyleSlot* currentDimstyle_ = nullptr;
    const PlotSlot* currentPlot_ = nullptr;
    std::map<int, bool> dimstyleAnswers_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int blocksBefore = kysim::liveBlocks();
    {
        // The inner block ends the program and its rule sets before the blocks are counted again.
        FuzzInput in(data, size);
        RulesProgram(in).run();
    }
    // Copies, assignments and renewals must have released what they took, so a block leaked or
    // released twice shows as a changed count.
    FUZZ_CHECK(kysim::liveBlocks() == blocksBefore);
    return 0;
}
