#pragma once
// The pseudo-random generator the scrambler draws its key and noise from. The stored data do not
// depend on it: any generator reads back the same.
#include <cstdint>

namespace orvelle::core {

// SplitMix64: one 64-bit state, a fast step and well-mixed output; every state, zero included,
// is a valid seed.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed) {}
    void Seed(std::uint64_t seed) { state_ = seed; }
    std::uint64_t Next64() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number drawn uniformly from 0 to limit - 1 (limit >= 1). Multiply-shift maps 32
    // random bits onto the range: exact for powers of two, within 2^-32 of uniform otherwise.
    unsigned Draw(unsigned limit) {
        if (limit <= 1) return 0;
        const auto bits = static_cast<std::uint32_t>(Next64() >> 32);
        return static_cast<unsigned>((static_cast<std::uint64_t>(bits) * limit) >> 32);
    }

private:
    std::uint64_t state_;
};

}  // namespace orvelle::core
