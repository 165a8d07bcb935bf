// The sizes of the exported classes and of the structures that callers lay out themselves.
// Hosts allocate these objects in their own code, so a size that changes breaks every host
// built against an earlier header: any change here must be intended.
#include <velto15.h>

namespace {

constexpr bool k64 = sizeof(void*) == 8;
static_assert(sizeof(void*) == 8 || sizeof(void*) == 4, "sizes are pinned for 32 and 64 bits");

static_assert(sizeof(RuleKeyMappingStruct) == 8, "RuleKeyMappingStruct");
static_assert(sizeof(RuleMethodMappingStruct) == (k64 ? 16 : 8), "RuleMethodMappingStruct");

static_assert(sizeof(KyDmRule) == (k64 ? 16 : 8), "KyDmRule");
static_assert(sizeof(KyDmRuleEditable) == (k64 ? 16 : 8), "KyDmRuleEditable");
static_assert(sizeof(KyDmRuleOnState) == (k64 ? 16 : 8), "KyDmRuleOnState");
static_assert(sizeof(KyDmRules) == (k64 ? 8 : 4), "KyDmRules");
static_assert(sizeof(KyDmDimstyleRules) == (k64 ? 24 : 12), "KyDmDimstyleRules");
static_assert(sizeof(WyHcRules) == (k64 ? 24 : 12), "WyHcRules");

static_assert(sizeof(KyDmComponent) == (k64 ? 24 : 12), "KyDmComponent");
static_assert(sizeof(KyDmUnits) == 4, "KyDmUnits");

static_assert(sizeof(CString) == sizeof(char*), "CString");
static_assert(sizeof(CStringHeader) == 12, "CStringHeader");

}  // namespace
