#pragma once

#include "SolarTermYear.h"

// The skeleton of the years people use, computed by the astronomy at build time
// (tools/MakeLunarTables.cpp) so the first pass over them costs what the second does.
namespace qen::built {

constexpr int kFirstTermYear = 1900;
constexpr int kLastTermYear = 2101;
extern const SolarTermYear kTermYears[kLastTermYear - kFirstTermYear + 1];

// New-moon civil days of the lunations kFirstLunation .. kFirstLunation + kLunationCount - 1.
extern const int kFirstLunation;
extern const int kLunationCount;
extern const int kNewMoonDays[];

} // namespace qen::built
