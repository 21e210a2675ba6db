// Throughput of the core's scrambler, natively and optimised: a 4 MB list text scrambled and
// read back into output buffers that are reused, as the store does at every save and load.
// Prints figures (MB of plain text per second, 1 MB = 2^20 characters); a figure below its
// target is printed as such but does not fail.
#include "core/scrambler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr double kScrambleTarget = 200;    // MB/s
constexpr double kUnscrambleTarget = 400;  // MB/s
constexpr int kRounds = 30;

double Seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Watch-list records as the program stores them, with a few umlauts among the ASCII.
std::u16string SampleList(std::size_t characters) {
    const std::u16string record =
        u"tamsel.example\thttp://www.tamsel.example/news/m\u00e4rz.html\t3\t1\t2\r";
    std::u16string text;
    text.reserve(characters + record.size());
    while (text.size() < characters) text += record;
    text.resize(characters);
    return text;
}

void Report(const char* what, double megabytes, double seconds, double target) {
    const double rate = megabytes / seconds;
    std::printf("  %-18s %8.1f MB/s  (target %.0f: %s)\n", what, rate, target,
                rate >= target ? "met" : "MISSED");
}

}  // namespace

int main() {
    const std::u16string plain = SampleList(4u << 20);
    const double megabytes = static_cast<double>(plain.size()) / (1 << 20);
    orvelle::core::RandomGenerator random(1);
    std::u16string stored, back;
    orvelle::core::ScrambleTextInto(plain, random, stored);  // the buffers' first touch
    orvelle::core::UnscrambleTextInto(stored, back);

    double scramble = 1e9, unscramble = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const double start = Seconds();
        orvelle::core::ScrambleTextInto(plain, random, stored);
        const double middle = Seconds();
        orvelle::core::UnscrambleTextInto(stored, back);
        const double end = Seconds();
        scramble = std::min(scramble, middle - start);
        unscramble = std::min(unscramble, end - middle);
        if (back != plain) {
            std::printf("round trip FAILED\n");
            return 1;
        }
    }
    std::printf("scrambler, native -O2: %.1f MB of text, best of %d rounds\n", megabytes, kRounds);
    Report("ScrambleTextInto", megabytes, scramble, kScrambleTarget);
    Report("UnscrambleTextInto", megabytes, unscramble, kUnscrambleTarget);
    return 0;
}
