#pragma once
// The process-wide pseudo-random generator the scrambler draws from.

namespace orvelle::settings {

// Seeds the generator from the time of day (seconds since midnight with their fraction, from
// the clock seam). Start-up does this once; every scramble does it again.
void SeedRandomFromTimeOfDay();
// A whole number drawn uniformly from 0 to limit - 1 (limit >= 1).
unsigned DrawRandom(unsigned limit);

}  // namespace orvelle::settings
