#include "settings/random_generator.h"

#include "runtime/seams.h"

#include <cstdint>
#include <cstring>

namespace orvelle::settings {

core::RandomGenerator& SharedRandom() {
    static core::RandomGenerator generator;
    return generator;
}

void SeedRandomFromTimeOfDay() {
    // The whole bit pattern of the double is the seed, so clock readings that differ only far
    // behind the decimal point (two scrambles within a millisecond) still seed differently.
    const double seconds = runtime::CurrentSeams().SecondsSinceMidnight();
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seconds);
    std::memcpy(&bits, &seconds, sizeof bits);
    SharedRandom().Seed(bits);
}

}  // namespace orvelle::settings
