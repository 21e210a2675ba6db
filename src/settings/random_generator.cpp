#include "settings/random_generator.h"

#include "runtime/seams.h"

#include <cstdint>
#include <cstring>

namespace orvelle::settings {
namespace {

// SplitMix64: one 64-bit state, a fast step and well-mixed output; every state, zero
// included, is a valid seed. The stored data do not depend on the generator.
std::uint64_t g_state = 0x9E3779B97F4A7C15ull;

std::uint32_t NextRandom32() {
    std::uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace

void SeedRandomFromTimeOfDay() {
    // The whole bit pattern of the double is the seed, so clock readings that differ only far
    // behind the decimal point (two scrambles within a millisecond) still seed differently.
    const double seconds = runtime::CurrentSeams().SecondsSinceMidnight();
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seconds);
    std::memcpy(&bits, &seconds, sizeof bits);
    g_state = bits;
}

unsigned DrawRandom(unsigned limit) {
    if (limit <= 1) return 0;
    // Multiply-shift maps 32 random bits onto 0..limit-1; exactly uniform for the powers of two
    // the scrambler asks for (16 and 65536), within 2^-32 of uniform otherwise.
    return static_cast<unsigned>((static_cast<std::uint64_t>(NextRandom32()) * limit) >> 32);
}

}  // namespace orvelle::settings
