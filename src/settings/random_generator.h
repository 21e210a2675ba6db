#pragma once
// The process-wide pseudo-random generator the scrambler draws from.
#include "core/random_generator.h"

namespace orvelle::settings {

// Seeds the generator from the time of day (seconds since midnight with their fraction, from
// the clock seam). Start-up does this once; every scramble does it again.
void SeedRandomFromTimeOfDay();
core::RandomGenerator& SharedRandom();

}  // namespace orvelle::settings
