/*
 * Tests how the main window's position is restored and saved, using SizedForm: a bare Form with
 * the main window's outer size of 9300 x 6120 twips. RecordingSeams supplies the screen size in
 * pixels. The tests write the _Top, _Left and _Dpi settings, call RestoreWindowPosition, and read
 * the form's edges back in twips. Every case first deletes the settings key, so only the values it
 * stores count. At 96 dpi a pixel is 15 twips, so the 1024 x 768 screen is 15360 x 11520 twips.
 */
#include "app/window_position.h"

#include "message_pump.h"
#include "recording_seams.h"
#include "runtime/center_on_screen.h"
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvelle::testing {
namespace {

// A bare form of the main window's outer size, laid out at the given dpi (0: the system's).
class SizedForm final : public runtime::Form {
public:
    explicit SizedForm(int dpi = 0) : dpi_(dpi) {}

protected:
    // A dpi of 0 falls back to the base class's ScreenDpi, so the fixture's form runs at the
    // system's scale.
    int ScreenDpi() const override { return dpi_ ? dpi_ : runtime::Form::ScreenDpi(); }
    const wchar_t* WindowClassName() const override { return L"OrvellePositionTest"; }
    DWORD WindowStyle() const override { return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU; }
    const std::vector<runtime::ControlLayout>& Layout() const override {
        static const std::vector<runtime::ControlLayout> none;
        return none;
    }
    // At 96 dpi these twips come to 9300 / 15 = 620 by 6120 / 15 = 408 pixels.
    void OnControlsCreated() override { SetOuterSizeTwips(9300, 6120); }

private:
    int dpi_;
};

// Loaded and, at the end, unloaded: an unload never stores anything by itself.
struct LoadedForm {
    // The form is loaded as soon as it is built; the destructor unloads it and pumps messages so
    // its window is gone before the next form loads.
    explicit LoadedForm(int dpi) : form(dpi) { form.Load(); }
    ~LoadedForm() {
        form.Unload(runtime::kUnloadByCode);
        PumpMessages();
    }
    SizedForm form;
};

RECT PixelRect(const runtime::Form& form) {
    RECT rect{};
    GetWindowRect(form.Handle(), &rect);
    return rect;
}

class WindowPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        // Stops the fixture's unload from ending the message loop; TearDown turns it back on.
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
    // A centred window on 1024 x 768 sits at ((15360 - 9300) / 2, (11520 - 6120) / 2) = (3030,
    // 2700). On 600 x 800 it sits at ((9000 - 9300) / 2, (12000 - 6120) / 2) = (-150, 2940). A
    // stored corner counts only if neither edge is negative, it lies inside the screen and it is a
    // number; a left edge of 15300 is accepted even though the window then runs off the right
    // side.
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

// At 150 % (144 dpi) a twip is a tenth of a pixel instead of a fifteenth: the 9300 x 6120 window
// is 930 x 612 pixels, and the 1024 x 768 screen 10240 x 7680 twips.
TEST_F(WindowPositionTest, APositionStoredAtAnotherScaleOpensAtItsPixelsAndWhollyOnTheScreen) {
    // Stored at 144 dpi and restored at 96: 470 and 780 twips are 47 and 78 pixels, which come
    // back as 705 and 1170 twips. A corner of 16000 twips stored at 96 dpi lies beyond the screen
    // at 150 %, so the window is centred on 10240 x 7680 twips: (470, 780).
    struct Case {
        const char* name;
        int dpi;
        std::optional<std::wstring> storedDpi;
        std::wstring top, left;
        int expectedLeft, expectedTop;
    } cases[] = {
        {"stored and restored at 150 %", 144, L"144", L"780", L"470", 470, 780},
        {"stored at 150 %, restored at 100 %: the same pixels", 96, L"144", L"780", L"470", 705, 1170},
        // Centred at 100 % is pixel (202, 180): at 150 % the window would reach 1132 pixels
        // right on a 1024-pixel screen, so it moves left and up until it fits.
        {"stored centred at 100 %, restored at 150 %", 144, L"96", L"2700", L"3030", 940, 1560},
        {"stored at 100 %, fits at 150 %", 144, L"96", L"150", L"150", 100, 100},
        {"stored at 100 %, corner beyond the 150 % screen", 144, L"96", L"300", L"16000", 470, 780},
        {"stored without its dpi: the corner rule alone", 144, std::nullopt, L"300", L"10180", 10180, 300},
        {"stored at this dpi near the right edge: the corner rule alone", 144, L"144", L"300", L"10180",
         10180, 300},
        {"a dpi that is not a number counts as this one", 144, L"abc", L"300", L"10180", 10180, 300},
    };
    for (const auto& c : cases) {
        DeleteSettingsKey();
        if (c.storedDpi) settings::SaveValue(L"_Dpi", *c.storedDpi);
        settings::SaveValue(L"_Top", c.top);
        settings::SaveValue(L"_Left", c.left);
        seams.screen = {1024, 768};
        // Built anew for each case at the case's dpi and unloaded at the end of the iteration.
        LoadedForm scaled(c.dpi);
        // Checks that the dpi override took effect, since the expected twips only hold at that
        // dpi.
        ASSERT_EQ(scaled.form.Dpi(), c.dpi) << c.name;
        app::RestoreWindowPosition(scaled.form);
        EXPECT_EQ(scaled.form.LeftTwips(), c.expectedLeft) << c.name;
        EXPECT_EQ(scaled.form.TopTwips(), c.expectedTop) << c.name;
    }
}

// What is stored at the end of a run opens at the same pixels at the next start, at any scale.
TEST_F(WindowPositionTest, ReopensAtTheSamePixelsAtEachScale) {
    for (int dpi : {96, 120, 144, 192}) {
        seams.screen = {1024, 768};
        RECT before{};
        {
            LoadedForm ended(dpi);
            SetWindowPos(ended.form.Handle(), nullptr, 37, 53, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            before = PixelRect(ended.form);
            // The unload that follows stores nothing, so the next start sees only what this call
            // saved.
            app::SaveWindowPosition(ended.form);
        }
        LoadedForm next(dpi);
        app::RestoreWindowPosition(next.form);
        const RECT after = PixelRect(next.form);
        EXPECT_EQ(after.left, before.left) << dpi << " dpi";
        EXPECT_EQ(after.top, before.top) << dpi << " dpi";
    }
}

// The form is hidden to show that saving does not depend on visibility; centring it on a 600 x 800
// screen gives the negative left edge of the first test, which must be written with its sign as a
// whole number.
TEST_F(WindowPositionTest, SavesTheEdgesAsWholeNumbersAlsoWhenHidden) {
    form.Hide();
    seams.screen = {600, 800};
    runtime::CenterOnScreen(form);
    app::SaveWindowPosition(form);
    EXPECT_EQ(settings::GetValue(L"_Left", L""), L"-150");
    EXPECT_EQ(settings::GetValue(L"_Top", L""), L"2940");
    // The dpi is stored beside the edges so that a start at another scale can convert the twips
    // back to the same pixels.
    EXPECT_EQ(settings::GetValue(L"_Dpi", L""), std::to_wstring(form.Dpi()));
}

}  // namespace
}  // namespace orvelle::testing
