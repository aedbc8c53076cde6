// Writes the built-in calendar table: the solar terms and new moons of the years in
// lunar/BuiltTables.h, computed by the same astronomy the library keeps for the other years.
// Doubles are written in hexadecimal so the table holds exactly what the astronomy gives.
#include "lunar/BuiltTables.h"
#include "lunar/CalendarAstronomy.h"
#include "lunar/NewMoon.h"

#include <QDate>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 2;
    }
    FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    using namespace qen;
    std::fprintf(out, "// Generated at build time by MakeLunarTables; do not edit.\n"
                      "#include \"lunar/BuiltTables.h\"\n\nnamespace qen::built {\n\n"
                      "const SolarTermYear kTermYears[kLastTermYear - kFirstTermYear + 1] = {\n");
    for (int year = built::kFirstTermYear; year <= built::kLastTermYear; ++year) {
        const SolarTermYear terms = astro::solarTermYear(year);
        std::fprintf(out, "    // %d\n    {{", year);
        for (int n = 0; n < 24; ++n)
            std::fprintf(out, "%s%a,", n % 4 == 0 ? "\n        " : " ", terms.instant[n]);
        std::fprintf(out, "},\n     {");
        for (int n = 0; n < 24; ++n)
            std::fprintf(out, "%s%d", n == 0 ? "" : ", ", terms.day[n]);
        std::fprintf(out, "}},\n");
    }
    std::fprintf(out, "};\n\n");

    // From the new moon before the winter solstice that opens the first year's months to the
    // one after the last year's months close.
    const int first = astro::NewMoon::nearestLunation(QDate(built::kFirstTermYear - 1, 11, 1).toJulianDay()) - 1;
    const int last = astro::NewMoon::nearestLunation(QDate(built::kLastTermYear + 1, 3, 1).toJulianDay()) + 1;
    std::fprintf(out, "const int kFirstLunation = %d;\nconst int kLunationCount = %d;\nconst int kNewMoonDays[] = {",
                 first, last - first + 1);
    for (int lunation = first; lunation <= last; ++lunation)
        std::fprintf(out, "%s%d,", (lunation - first) % 8 == 0 ? "\n    " : " ", astro::newMoonDay(lunation));
    std::fprintf(out, "\n};\n\n} // namespace qen::built\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
