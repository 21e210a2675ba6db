// The settings window's layout at 100, 125 and 150 %: on a 1024 x 768 screen the window fits the
// work area beside a taskbar, no two controls cover each other, and every text the window shows
// fits its control in the window's own fonts, so that nothing is cut off at any of the scalings.
#include "abgleich/settings_window.h"
#include "abgleich/settings_window_layout.h"
#include "recording_seams.h"
#include "runtime/bold_caption_font.h"
#include "runtime/make_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvelle::abgleich {
namespace {

constexpr int kDpis[] = {96, 120, 144};
// The screen a small notebook has, less a taskbar of 40 pixels at 100 % along its bottom.
constexpr SIZE kScreen{1024, 768};
constexpr int kTaskbar = 40;

int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

// The texts a control shows: its caption, or every choice of a drop-down list.
std::vector<std::wstring> TextsOf(HWND control, ControlKind kind) {
    std::vector<std::wstring> texts;
    if (kind == ControlKind::DropDown) {
        const auto count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
        for (int item = 0; item < count; ++item) {
            std::wstring text(static_cast<std::size_t>(SendMessageW(control, CB_GETLBTEXTLEN, item, 0)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(SendMessageW(control, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()))));
            texts.push_back(text);
        }
        return texts;
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    texts.push_back(text);
    return texts;
}

// What the control needs beside its text at 96 dpi: a check box's box, a button's edges, a
// frame's corners, a drop-down list's arrow and edges.
int Beside(ControlKind kind) {
    switch (kind) {
    case ControlKind::CheckBox: return 20;
    case ControlKind::Button:
    case ControlKind::DefaultButton: return 8;
    case ControlKind::Group: return 16;
    case ControlKind::DropDown: return 24;
    default: return 0;
    }
}

bool ShowsText(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::Hint || kind == ControlKind::CheckBox ||
           kind == ControlKind::Button || kind == ControlKind::DefaultButton || kind == ControlKind::Group ||
           kind == ControlKind::DropDown;
}

// The room the text takes in the font: one line, or the lines a hint wraps into at its width.
SIZE TextRoom(HDC dc, HFONT font, const std::wstring& text, bool wraps, int width) {
    const HGDIOBJ old = SelectObject(dc, font);
    RECT room{0, 0, wraps ? width : 0, 0};
    DrawTextW(dc, text.c_str(), -1, &room, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    return {room.right - room.left, room.bottom - room.top};
}

RECT PlaceAt(const SettingsControlPlace& place, int dpi) {
    return {Scaled(place.x, dpi), Scaled(place.y, dpi), Scaled(place.x + place.width, dpi),
            Scaled(place.y + place.height, dpi)};
}

class SettingsWindowLayoutTest : public ::testing::Test {
protected:
    testing::RecordingSeams seams;
};

TEST_F(SettingsWindowLayoutTest, TheWindowFitsASmallScreensWorkAreaAtEachScaling) {
    SettingsWindow window;
    ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), SW_HIDE));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window.Handle(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE));
    const SIZE client = SettingsClientSize();
    for (const int dpi : kDpis) {
        RECT frame{0, 0, Scaled(client.cx, dpi), Scaled(client.cy, dpi)};
        ASSERT_TRUE(AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)));
        EXPECT_LE(frame.right - frame.left, kScreen.cx) << dpi << " dpi";
        EXPECT_LE(frame.bottom - frame.top, kScreen.cy - Scaled(kTaskbar, dpi)) << dpi << " dpi";
    }
}

TEST_F(SettingsWindowLayoutTest, NoControlLeavesTheWindowOrCoversAnother) {
    const SIZE client = SettingsClientSize();
    const auto layout = SettingsLayout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const SettingsControlPlace& place = layout[i];
        EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.x + place.width <= client.cx &&
                    place.y + place.height <= client.cy)
            << "control " << i << " (id " << place.id << ") at " << place.x << "," << place.y;
        if (place.kind == ControlKind::Group) continue;
        // A drop-down list's height is that of its open list; closed it takes one line of 21.
        const auto bottom = [](const SettingsControlPlace& p) { return p.y + (p.kind == ControlKind::DropDown ? 21 : p.height); };
        for (std::size_t j = i + 1; j < layout.size(); ++j) {
            const SettingsControlPlace& other = layout[j];
            if (other.kind == ControlKind::Group) continue;
            const bool apart = place.x + place.width <= other.x || other.x + other.width <= place.x ||
                               bottom(place) <= other.y || bottom(other) <= place.y;
            EXPECT_TRUE(apart) << "controls " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(SettingsWindowLayoutTest, EveryTextFitsItsControlAtEachScaling) {
    SettingsWindow window;
    ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), SW_HIDE));
    HDC dc = GetDC(window.Handle());
    const auto layout = SettingsLayout();
    for (const int dpi : kDpis) {
        const runtime::UniqueFont font = runtime::MakeFont(L"MS Sans Serif", 825, dpi, FW_NORMAL, false);
        const runtime::UniqueFont bold = runtime::MakeBoldCaptionFont(dpi);
        // Controls without an id are found in the order the table creates them.
        HWND control = GetWindow(window.Handle(), GW_CHILD);
        for (const SettingsControlPlace& place : layout) {
            ASSERT_NE(control, nullptr);
            ASSERT_EQ(GetDlgCtrlID(control), place.id);
            if (ShowsText(place.kind)) {
                const RECT room = PlaceAt(place, dpi);
                const int width = room.right - room.left - Scaled(Beside(place.kind), dpi);
                const bool wraps = place.kind == ControlKind::Hint;
                const HFONT face = place.kind == ControlKind::Group ? bold.get() : font.get();
                for (const std::wstring& text : TextsOf(control, place.kind)) {
                    const SIZE needed = TextRoom(dc, face, text, wraps, width);
                    EXPECT_LE(needed.cx, width) << dpi << " dpi: \"" << text << "\"";
                    if (wraps) EXPECT_LE(needed.cy, room.bottom - room.top) << dpi << " dpi: \"" << text << "\"";
                }
            }
            control = GetWindow(control, GW_HWNDNEXT);
        }
    }
    ReleaseDC(window.Handle(), dc);
}

}  // namespace
}  // namespace orvelle::abgleich
