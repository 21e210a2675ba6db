/*
 * Checks that ShellOpen passes its target to the recorded shell call unchanged, with the verb
 * "open" and the desktop window as owner, and never shows a message. It also checks that
 * OpenMakerSite opens the maker host maximised.
 */
#include "env/shell_open.h"

#include <gtest/gtest.h>

#include "product.h"
#include "recording_seams.h"

namespace orvelle::env {
namespace {

TEST(ShellOpen, HandsTheTargetToTheShellUnchanged) {
    // Show modes 0 and 1 both become SW_SHOWNORMAL, 3 stays maximised, and any other value, such
    // as 7, passes through as is. An empty target is still handed over.
    struct Case { std::wstring target; int showMode, expectedMode; } cases[] = {
        {L"http://example.org/a b", 0, SW_SHOWNORMAL},  // no preference becomes a normal window
        {L"C:\\Mein Ordner\\index.htm", 1, SW_SHOWNORMAL},
        {L"mailto:someone@example.org?subject=Ihre Software (V1.0)", 3, SW_SHOWMAXIMIZED},
        {L"", 7, 7},
    };
    for (const auto& c : cases) {
        // Fresh seams for each case, so each one records exactly one open.
        orvelle::testing::RecordingSeams seams;
        ShellOpen(c.target, c.showMode);
        ASSERT_EQ(seams.shellOpens.size(), 1u) << c.target;
        const auto& open = seams.shellOpens[0];
        EXPECT_EQ(open.target, c.target);
        EXPECT_EQ(open.showMode, c.expectedMode) << c.target;
        EXPECT_EQ(open.verb, L"open");
        EXPECT_EQ(open.owner, GetDesktopWindow());
        EXPECT_TRUE(seams.messages.empty());
    }
}

TEST(ShellOpen, MakerSiteOpensMaximisedAsBareHost) {
    orvelle::testing::RecordingSeams seams;
    OpenMakerSite();
    ASSERT_EQ(seams.shellOpens.size(), 1u);
    EXPECT_EQ(seams.shellOpens[0].target, product::kMakerHost);
    EXPECT_EQ(seams.shellOpens[0].showMode, SW_SHOWMAXIMIZED);
}

}  // namespace
}  // namespace orvelle::env
