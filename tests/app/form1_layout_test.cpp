/*
 * Checks the main window's geometry and look against fixed expectations. One table gives each
 * control's parent and rectangle at 96 dpi, and the first test walks it. Further tests check the
 * window's outer size and caption, the four status-bar panels, the password mask and hidden image,
 * and that the captions are bold.
 */
#include "form1_fixture.h"

#include "bold_stroke_ratio.h"

#include <commctrl.h>

namespace orvelle::testing {
namespace {

using namespace app;

// One row per control, with its expected parent and its place in that parent's client area.
struct ExpectedRect {
    const char* name;
    int id;
    int container;  // 0: the window's client area
    int left, top, width, height;  // pixels at 96 dpi; height -1: set by the control's font
};

// The layout tables converted by hand at 15 twips to the pixel.
const ExpectedRect kExpected[] = {
    {"MyTabStrip", kMyTabStrip, 0, 4, 4, 605, 317},
    {"Layer(0)", Layer(0), 0, 12, 40, 589, 273},
    {"Layer(1)", Layer(1), 0, 12, 40, 589, 273},
    {"Frame5", kFrame5, 0, 4, 328, 605, 33},
    {"Frame3", kFrame3, Layer(0), 0, 0, 209, 269},
    {"AdressSelectList", kAdressSelectList, kFrame3, 8, 20, 193, 241},
    {"sdfgh", kSdfgh, Layer(0), 216, 0, 369, 269},
    {"Text3(0)", Text3(0), kSdfgh, 12, 32, 93, 21},
    {"DolSourceTB", kDolSourceTB, kSdfgh, 108, 32, 253, 21},
    {"Text3(2)", Text3(2), kSdfgh, 12, 68, 93, 21},
    {"IntervalList", kIntervalList, kSdfgh, 108, 68, 253, -1},
    {"Text3(3)", Text3(3), kSdfgh, 12, 104, 93, 21},
    {"AlarmtypList", kAlarmtypList, kSdfgh, 108, 104, 253, -1},
    {"Text3(5)", Text3(5), kSdfgh, 12, 140, 93, 21},
    {"AlarmBeiList", kAlarmBeiList, kSdfgh, 108, 140, 253, -1},
    {"Btn(3)", Btn(3), kSdfgh, 268, 232, 93, 29},
    {"Btn(2)", Btn(2), kSdfgh, 88, 232, 173, 29},
    {"ProxyFrame(0)", ProxyFrame(0), Layer(1), 0, 0, 585, 141},
    {"Text2(0)", Text2(0), ProxyFrame(0), 12, 32, 133, 21},
    {"ProxyNameTB(0)", ProxyNameTB(0), ProxyFrame(0), 148, 32, 141, 21},
    {"Text4(0)", Text4(0), ProxyFrame(0), 324, 32, 33, 21},
    {"ProxyPortTB(0)", ProxyPortTB(0), ProxyFrame(0), 360, 32, 73, 21},
    {"Text2(1)", Text2(1), ProxyFrame(0), 12, 68, 133, 21},
    {"ProxyNameTB(1)", ProxyNameTB(1), ProxyFrame(0), 148, 68, 141, 21},
    {"Text4(1)", Text4(1), ProxyFrame(0), 324, 68, 33, 21},
    {"ProxyPortTB(1)", ProxyPortTB(1), ProxyFrame(0), 360, 68, 73, 21},
    {"Text7(2)", Text7(2), ProxyFrame(0), 12, 104, 133, 21},
    {"LoginNameTB(2)", LoginNameTB(2), ProxyFrame(0), 148, 104, 141, 21},
    {"Text5(2)", Text5(2), ProxyFrame(0), 324, 104, 53, 21},
    {"LoginPasswortTB(2)", LoginPasswortTB(2), ProxyFrame(0), 380, 104, 85, 21},
    {"ProxyFrame(1)", ProxyFrame(1), Layer(1), 0, 152, 585, 109},
    {"AutoStartChk", kAutoStartChk, ProxyFrame(1), 16, 28, 397, 13},
    {"IconBlinkCHK", kIconBlinkCHK, ProxyFrame(1), 16, 52, 397, 13},
    {"Check1", kCheck1, ProxyFrame(1), 16, 76, 117, 13},
    {"SelfDialupCHK", kSelfDialupCHK, ProxyFrame(1), 144, 76, 153, 13},
    {"Image1", kImage1, kFrame5, 0, 0, 152, 30},
    {"Image2", kImage2, kFrame5, 120, 8, 52, 17},
    {"Btn(121)", Btn(121), kFrame5, 312, 0, 53, 29},
    {"Btn(120)", Btn(120), kFrame5, 372, 0, 53, 29},
    {"Btn(122)", Btn(122), kFrame5, 432, 0, 53, 29},
    {"Btn(4)", Btn(4), kFrame5, 492, 0, 113, 29},
};

TEST_F(Form1Test, ControlsLieInTheirContainersAtTheTablesPlaces) {
    Start();
    for (const auto& e : kExpected) {
        HWND control = Ctl(e.id);
        ASSERT_NE(control, nullptr) << e.name;
        // Container 0 stands for the main window itself, not a control id.
        HWND container = e.container ? Ctl(e.container) : form->Handle();
        EXPECT_EQ(GetParent(control), container) << e.name;
        RECT r;
        GetWindowRect(control, &r);
        // Maps both corners from screen to container client coordinates, so left and top compare
        // with the table directly.
        MapWindowPoints(HWND_DESKTOP, container, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, e.left) << e.name;
        EXPECT_EQ(r.top, e.top) << e.name;
        EXPECT_EQ(r.right - r.left, e.width) << e.name;
        // Rows with height -1 skip the height check, since those controls' height follows their
        // font.
        if (e.height >= 0) EXPECT_EQ(r.bottom - r.top, e.height) << e.name;
    }
}

TEST_F(Form1Test, WindowHasFixedOuterSizeAndNoMaximiseBox) {
    Start();
    RECT r;
    GetWindowRect(form->Handle(), &r);
    // Outer size, including frame and caption. The missing maximise box and thick frame keep it
    // fixed.
    EXPECT_EQ(r.right - r.left, 620);
    EXPECT_EQ(r.bottom - r.top, 408);
    const LONG style = GetWindowLongW(form->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    wchar_t caption[64];
    GetWindowTextW(form->Handle(), caption, 64);
    EXPECT_STREQ(caption, L"Orvelle");
}

TEST_F(Form1Test, StatusBarHasFourPanelsWithTimeAndDate) {
    Start();
    HWND sbar = Ctl(kSbar);
    int edges[8] = {};
    // SB_GETPARTS returns the number of parts and fills each part's right edge. Third panel width
    // is edges[2] - edges[1]: 1440 twips / 15 = 96 pixels.
    ASSERT_EQ(SendMessageW(sbar, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)), 4);
    EXPECT_EQ(edges[2] - edges[1], 96);  // the time panel, 1440 twips
    EXPECT_GT(edges[0], 300);            // the first panel takes the free width
    wchar_t text[64] = {};
    SendMessageW(sbar, SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_NE(std::wstring(text).find(L':'), std::wstring::npos) << "time panel: " << text;
    SendMessageW(sbar, SB_GETTEXTW, 3, reinterpret_cast<LPARAM>(text));
    EXPECT_FALSE(std::wstring(text).empty());
    // The low word is the length of panel 0's text, which the form leaves empty at start.
    EXPECT_EQ(LOWORD(SendMessageW(sbar, SB_GETTEXTLENGTHW, 0, 0)), 0) << "nothing else writes there";
}

TEST_F(Form1Test, PasswordFieldMasksAndImage2IsHidden) {
    Start();
    // The password field must echo '*' instead of the typed characters.
    EXPECT_EQ(SendMessageW(Ctl(LoginPasswortTB(2)), EM_GETPASSWORDCHAR, 0, 0), L'*');
    EXPECT_FALSE(IsWindowVisible(Ctl(kImage2)));
    EXPECT_TRUE(IsWindowVisible(Ctl(kImage1)));
}

// The frame captions and "&Ausblenden" are bold: their strokes come out clearly thicker than
// those of the same face drawn regular (a bold that only spaces the regular glyphs wider fails).
TEST_F(Form1Test, BoldCaptionsComeOutBold) {
    Start();
    const struct { const char* name; int id; } bold[] = {
        {"Frame3", app::kFrame3},           {"sdfgh", app::kSdfgh},
        {"ProxyFrame(0)", app::ProxyFrame(0)}, {"ProxyFrame(1)", app::ProxyFrame(1)},
        {"Btn(4)", app::Btn(app::kBtnHide)},
    };
    for (const auto& b : bold) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(Ctl(b.id), WM_GETFONT, 0, 0));
        // Each caption font's stroke ratio against the same face drawn regular must reach 1.3.
        EXPECT_GE(BoldStrokeRatio(font), 1.3) << b.name;
    }
}

}  // namespace
}  // namespace orvelle::testing
