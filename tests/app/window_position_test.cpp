#include "app/window_position.h"

#include "message_pump.h"
#include "recording_seams.h"
#include "runtime/center_on_screen.h"
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvelle::testing {
namespace {

// A bare form of the main window's outer size.
class SizedForm final : public runtime::Form {
protected:
    const wchar_t* WindowClassName() const override { return L"OrvellePositionTest"; }
    DWORD WindowStyle() const override { return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU; }
    const std::vector<runtime::ControlLayout>& Layout() const override {
        static const std::vector<runtime::ControlLayout> none;
        return none;
    }
    void OnControlsCreated() override { SetOuterSizeTwips(9300, 6120); }
};

class WindowPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        runtime::Form::SetQuitWhenLastUnloaded(false);
        ASSERT_TRUE(form.Load());
    }
    void TearDown() override {
        form.Unload(runtime::kUnloadByCode);
        PumpMessages();
        runtime::Form::SetQuitWhenLastUnloaded(true);
        DeleteSettingsKey();
    }
    RecordingSeams seams;
    SizedForm form;
};

TEST_F(WindowPositionTest, StoredCornerOnTheScreenIsUsedElseTheWindowIsCentred) {
    struct Case {
        const char* name;
        SIZE screen;  // pixels
        std::optional<std::wstring> top, left;
        int expectedLeft, expectedTop;
    } cases[] = {
        {"first run", {1024, 768}, std::nullopt, std::nullopt, 3030, 2700},
        {"top-left corner", {1024, 768}, L"0", L"0", 0, 0},
        {"partly above the screen", {1024, 768}, L"-15", L"300", 3030, 2700},
        {"partly left of the screen", {1024, 768}, L"300", L"-15", 3030, 2700},
        {"left beyond a smaller screen", {1024, 768}, L"300", L"16000", 3030, 2700},
        {"left 60 twips short of the width", {1024, 768}, L"300", L"15300", 15300, 300},
        {"left equal to the width", {1024, 768}, L"300", L"15360", 3030, 2700},
        {"top equal to the height", {1024, 768}, L"11520", L"300", 3030, 2700},
        {"not a number", {1024, 768}, L"abc", L"300", 3030, 2700},
        {"screen narrower than the window", {600, 800}, std::nullopt, std::nullopt, -150, 2940},
    };
    for (const auto& c : cases) {
        DeleteSettingsKey();
        if (c.top) settings::SaveValue(L"_Top", *c.top);
        if (c.left) settings::SaveValue(L"_Left", *c.left);
        seams.screen = c.screen;
        app::RestoreWindowPosition(form);
        EXPECT_EQ(form.LeftTwips(), c.expectedLeft) << c.name;
        EXPECT_EQ(form.TopTwips(), c.expectedTop) << c.name;
    }
}

TEST_F(WindowPositionTest, SavesTheEdgesAsWholeNumbersAlsoWhenHidden) {
    form.Hide();
    seams.screen = {600, 800};
    runtime::CenterOnScreen(form);
    app::SaveWindowPosition(form);
    EXPECT_EQ(settings::GetValue(L"_Left", L""), L"-150");
    EXPECT_EQ(settings::GetValue(L"_Top", L""), L"2940");
}

}  // namespace
}  // namespace orvelle::testing
