// The locales that the library knows on POSIX systems, with the language abbreviations that
// Windows reports for them, which name the resource modules.
#ifndef VELTO_PLATFORM_LOCALES_POSIX_H
#define VELTO_PLATFORM_LOCALES_POSIX_H

#include <kyhost/types.h>

namespace velto_detail {

struct LocaleEntry {
    LCID locale;
    char abbreviation[4];
};

// Any other identifier, including one with a sort order in its upper bits, is unsupported.
inline constexpr LocaleEntry kLocales[] = {
    {0x0402, "BGR"}, {0x0404, "CHT"}, {0x0405, "CSY"}, {0x0406, "DAN"}, {0x0407, "DEU"},
    {0x0807, "DES"}, {0x0c07, "DEA"}, {0x0408, "ELL"}, {0x0409, "ENU"}, {0x0809, "ENG"},
    {0x0c09, "ENA"}, {0x1009, "ENC"}, {0x040a, "ESP"}, {0x080a, "ESM"}, {0x0c0a, "ESN"},
    {0x040b, "FIN"}, {0x040c, "FRA"}, {0x080c, "FRB"}, {0x0c0c, "FRC"}, {0x100c, "FRS"},
    {0x040e, "HUN"}, {0x0410, "ITA"}, {0x0810, "ITS"}, {0x0411, "JPN"}, {0x0412, "KOR"},
    {0x0413, "NLD"}, {0x0813, "NLB"}, {0x0414, "NOR"}, {0x0814, "NON"}, {0x0415, "PLK"},
    {0x0416, "PTB"}, {0x0816, "PTG"}, {0x0418, "ROM"}, {0x0419, "RUS"}, {0x041a, "HRV"},
    {0x041b, "SKY"}, {0x041d, "SVE"}, {0x041f, "TRK"}, {0x0422, "UKR"}, {0x0424, "SLV"},
    {0x0804, "CHS"},
};

// The entry of locale, or null when the library does not know it.
inline const LocaleEntry* findLocale(LCID locale) {
    for (const LocaleEntry& entry : kLocales) {
        if (entry.locale == locale) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace velto_detail

#endif  // VELTO_PLATFORM_LOCALES_POSIX_H
