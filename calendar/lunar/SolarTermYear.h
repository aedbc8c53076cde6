#pragma once

#include <array>

namespace qen {

// The 24 solar-term instants of a Gregorian year as Julian days of China's civil time (UTC+8),
// and the civil day each falls on. Term 0 = 小寒.
struct SolarTermYear
{
    std::array<double, 24> instant;
    std::array<int, 24> day;
};

} // namespace qen
