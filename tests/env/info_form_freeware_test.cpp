/*
 * Tests the freeware build's info form in two layers. First, its static text builders must return
 * exact strings. Then the loaded window must have the expected caption, client size, style, owner
 * and initial focus, and its buttons and image must send their targets to the recorded shell seam.
 * The fixture stops the runtime from quitting when the form unloads, and unloads the form after
 * each test. Placement depends on the screen size the seams report.
 */
#include "env/info_form_freeware.h"

#include "env/version_text.h"
#include "message_pump.h"
#include "recording_seams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>

namespace orvelle::testing {
namespace {

using env::InfoFormFreeware;

// The update query carries the Windows version text in lower case, so the expected value is
// lowered the same way, one character at a time with towlower.
std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

TEST(InfoFormTexts, AreBuiltExactly) {
    EXPECT_EQ(InfoFormFreeware::CaptionText(), L"Info über Orvelle");
    const std::wstring label = InfoFormFreeware::LabelText();
    // Taking the text up to the first carriage return plus two characters compares the whole first
    // line together with the two CRs that end it.
    EXPECT_EQ(label.substr(0, label.find(L'\r') + 2),
              L"Orvelle (V1.0) \u2013 Automatische Webseitenüberwachung\r\r");
    EXPECT_EQ(label.find(L'\n'), std::wstring::npos) << "carriage returns only";
    EXPECT_GT(label.size(), 60u) << "the maker's notice follows";
    const std::wstring windows = env::WindowsVersionText();
    EXPECT_EQ(InfoFormFreeware::MailAddress(),
              L"mailto:support@tamsel.example?subject=Ihre Software Orvelle (V1.0) unter Windows " +
                  windows);
    EXPECT_EQ(InfoFormFreeware::UpdateQuery(),
              L"www.tamsel.example/?find_update&app=orvelle&ver=1.0.22&win=" + Lower(windows));
}

class InfoFormTest : public ::testing::Test {
protected:
    // Without this, unloading the test's form, the last one loaded, would ask the runtime to quit.
    void SetUp() override { runtime::Form::SetQuitWhenLastUnloaded(false); }
    void TearDown() override {
        form.Unload(runtime::kUnloadByCode);
        // Pumping lets the messages from unloading be handled before the quit behaviour is
        // restored.
        PumpMessages();
        runtime::Form::SetQuitWhenLastUnloaded(true);
    }
    RecordingSeams seams;
    // Declared after seams, so the seams exist before the form is built and are destroyed only
    // after it.
    InfoFormFreeware form;
};

TEST_F(InfoFormTest, OpensWithItsTextsSizeAndFocusOnTheVersionSearch) {
    ASSERT_TRUE(form.Load());
    PumpMessages();
    wchar_t caption[64];
    GetWindowTextW(form.Handle(), caption, 64);
    EXPECT_STREQ(caption, L"Info über Orvelle");
    RECT client;
    GetClientRect(form.Handle(), &client);
    // The client area is checked in pixels: 626 by 424.
    EXPECT_EQ(client.right, 626);
    EXPECT_EQ(client.bottom, 424);
    EXPECT_FALSE(GetWindowLongW(form.Handle(), GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER) != nullptr, true) << "hidden owner: no taskbar button";
    // Button 1 starts the version search. Because it holds the focus, the Enter key below clicks
    // it.
    EXPECT_EQ(GetFocus(), form.Control(InfoFormFreeware::Btn(1)));

    // Enter right after opening starts the version search.
    PressKey(GetFocus(), VK_RETURN);
    ASSERT_EQ(seams.shellOpens.size(), 1u);
    EXPECT_EQ(seams.shellOpens[0].target, InfoFormFreeware::UpdateQuery());
    EXPECT_EQ(seams.shellOpens[0].showMode, SW_SHOWNORMAL);
}

TEST_F(InfoFormTest, ButtonsAndLogoOpenTheirAddressesAndCloseUnloads) {
    ASSERT_TRUE(form.Load());
    ClickControl(form.Control(InfoFormFreeware::Btn(0)));
    ClickControl(form.Control(InfoFormFreeware::kImage1));
    ASSERT_EQ(seams.shellOpens.size(), 2u);
    EXPECT_EQ(seams.shellOpens[0].target, InfoFormFreeware::MailAddress());
    EXPECT_EQ(seams.shellOpens[1].target, L"www.tamsel.example");
    // The logo opens the bare maker host maximised, unlike the update query above, which opens in
    // a normal window.
    EXPECT_EQ(seams.shellOpens[1].showMode, SW_SHOWMAXIMIZED);
    // SC_CLOSE takes the same path as a click on the close box. After pumping, the form must be
    // unloaded.
    SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    PumpMessages();
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(InfoFormTest, SmallScreensGetTheTopLeftCornerOthersTheCentre) {
    // The corner is used when the width is at most 640 or the height is at most 480. That is why
    // 640x1024 and 1024x480 get the corner, while 641x481 is centred.
    struct Case { SIZE screen; bool corner; } cases[] = {
        {{640, 480}, true}, {{1024, 480}, true}, {{640, 1024}, true}, {{641, 481}, false},
        {{1024, 768}, false},
    };
    for (const auto& c : cases) {
        seams.screen = c.screen;
        ASSERT_TRUE(form.Load());
        const int width = form.WidthTwips(), height = form.HeightTwips();
        // Pixels times 15 give twips. For 1024x768, the left edge is (15360 - width) / 2. The
        // tolerance of 15 allows one pixel of rounding.
        const int left = c.corner ? 0 : (c.screen.cx * 15 - width) / 2;
        const int top = c.corner ? 0 : (c.screen.cy * 15 - height) / 2;
        EXPECT_NEAR(form.LeftTwips(), left, 15) << c.screen.cx << "x" << c.screen.cy;
        EXPECT_NEAR(form.TopTwips(), top, 15) << c.screen.cx << "x" << c.screen.cy;
        // Each case unloads the form so the next Load places the window again for the new screen
        // size.
        form.Unload(runtime::kUnloadByCode);
        PumpMessages();
    }
}

}  // namespace
}  // namespace orvelle::testing
