// A program outside the project on velto15, the installed package or the source tree added
// as a subproject: loads a string from the resource module and asks a dimension-style rule
// set one question. Exit status 0 when both work.
#include <velto15.h>

#include <cstdio>

int main() {
    // String 1 of the English module, which the stand-in host's default locale selects.
    char text[255] = "";
    char* buffer = text;
    KyDmUnits units;
    if (!units.LoadStringA(1, buffer)) {
        std::fprintf(stderr, "no string 1: the resource module was not found\n");
        return 1;
    }
    std::printf("string 1: %s\n", text);

    // Method index 1 is editable except for the families 5 and 6.
    RuleKeyMappingStruct keys[] = {{7, 1}, {0, 0}};
    RuleKeyMappingStruct* table = keys;
    KyDmDimstyleRules rules;
    if (rules.LoadRules(kRuleEditable, table) != Torv::eSuccess) {
        std::fprintf(stderr, "the key table did not load\n");
        return 1;
    }
    KyDbDimStyleTableRecord record;
    bool linear = false, diameter = true;
    rules.setDimstyleFamily(1);
    const Torv::ErrorStatus first = rules.Editable(7, linear, &record);
    rules.setDimstyleFamily(5);
    const Torv::ErrorStatus second = rules.Editable(7, diameter, nullptr);
    std::printf("key 7 editable: family 1 %s, family 5 %s\n", linear ? "yes" : "no",
                diameter ? "yes" : "no");
    if (first != Torv::eSuccess || second != Torv::eSuccess || !linear || diameter) {
        std::fprintf(stderr, "unexpected rule answers (statuses %d, %d)\n", first, second);
        return 1;
    }
    return 0;
}
