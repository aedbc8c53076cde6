#pragma once

namespace qen::astro {

// TT - UT in seconds at the given Julian day (either scale: the difference does not matter here).
double deltaTSeconds(double julianDay);

} // namespace qen::astro
