// The scrambler's rules are the core's (tests/core/scrambler_test.cpp); here, the program's
// scrambling seeded from the clock.
#include "settings/scrambler.h"

#include "recording_seams.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvelle::settings {
namespace {

// The recording clock advances at every read, as a real clock does.
TEST(ScramblerSeedTest, TwoScramblesDifferAndReadTheSame) {
    testing::RecordingSeams seams;
    const std::wstring text = L"geheim";
    const std::wstring first = ScrambleText(text);
    const std::wstring second = ScrambleText(text);
    EXPECT_NE(first, second);
    EXPECT_EQ(UnscrambleText(first), text);
    EXPECT_EQ(UnscrambleText(second), text);
}

// With the real clock: scrambles in quick succession are told apart by its fine fraction.
TEST(ScramblerSeedTest, ScramblesInQuickSuccessionDiffer) {
    std::set<std::wstring> seen;
    for (int i = 0; i < 20; ++i) seen.insert(ScrambleText(L"geheim"));
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
}  // namespace orvelle::settings
