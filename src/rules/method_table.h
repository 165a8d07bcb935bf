// Built-in method tables made at compile time from a predicate per method index.
#ifndef VELTO_RULES_METHOD_TABLE_H
#define VELTO_RULES_METHOD_TABLE_H

#include <velto15/rules.h>

#include <cstddef>
#include <type_traits>
#include <utility>

namespace velto_detail {

template <std::size_t Count>
struct MethodTable {
    RuleMethodMappingStruct entries[Count];
};

// The table whose entry i carries methodIndex i and the predicate predicateOf gives for
// std::integral_constant<std::size_t, i> (null for an entry without one).
template <class PredicateOf, std::size_t... I>
constexpr MethodTable<sizeof...(I)> makeMethodTable(PredicateOf predicateOf,
                                                    std::index_sequence<I...>) {
    return {{RuleMethodMappingStruct{static_cast<int>(I),
                                     predicateOf(std::integral_constant<std::size_t, I>())}...}};
}

}  // namespace velto_detail

#endif  // VELTO_RULES_METHOD_TABLE_H
