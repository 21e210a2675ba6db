// The start-up bench's second yardstick: the bare program with the main window's controls as
// Orvelle's layout table lists them (the same classes, styles, places, containers and fonts),
// created plainly: one CreateWindowEx and one WM_SETFONT each, pages and frames as plain child
// windows, the tab strip's two tabs, the options page hidden. Nothing else: no settings, no tray
// icon, no drop target, no painting of its own. Beside bare_window.exe and orvelle.exe it tells
// how much of Orvelle's start-up the control set itself costs and how much is Orvelle's own work.
#include "bare_window_main.h"

#include "app/form1_controls.h"
#include "app/form1_layout.h"
#include "runtime/control_class.h"
#include "runtime/make_font.h"
#include "runtime/twips.h"

#include <windows.h>
#include <commctrl.h>

#include <map>

namespace {

using orvelle::runtime::ControlKind;
using orvelle::runtime::FontKind;
using orvelle::runtime::UniqueFont;

// The table's fonts, each made once: no measuring, no fallback.
class Fonts {
public:
    explicit Fonts(int dpi) : dpi_(dpi) {}
    HFONT For(FontKind kind) {
        UniqueFont& font = fonts_[kind];
        if (!font) {
            switch (kind) {
            case FontKind::Default: font = Make(L"MS Sans Serif", 825, FW_NORMAL, false); break;
            case FontKind::Bold: font = Make(L"MS Sans Serif", 825, FW_BOLD, false); break;
            case FontKind::TabCaption: font = Make(L"Arial", 1125, FW_BOLD, true); break;
            case FontKind::LabelArial: font = Make(L"Arial", 975, FW_NORMAL, false); break;
            }
        }
        return font.get();
    }

private:
    UniqueFont Make(const wchar_t* face, int centiPoints, int weight, bool italic) const {
        return orvelle::runtime::MakeFont(face, centiPoints, dpi_, weight, italic);
    }
    int dpi_;
    std::map<FontKind, UniqueFont> fonts_;
};

void AddTab(HWND tabs, int index, const wchar_t* caption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption);
    SendMessageW(tabs, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
}

void CreateTableControls(HWND window, Fonts& fonts, int dpi) {
    using orvelle::runtime::TwipsToPixels;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    std::map<int, HWND> created;
    for (const auto& item : orvelle::app::Form1Layout()) {
        const HWND parent = item.container ? created[item.container] : window;
        auto cls = orvelle::runtime::ClassOf(item);
        // The page the start does not show.
        if (item.id == orvelle::app::Layer(1)) cls.style &= ~WS_VISIBLE;
        const HWND control = CreateWindowExW(
            cls.exStyle, cls.name, item.caption ? item.caption : L"", cls.style,
            TwipsToPixels(item.left, dpi), TwipsToPixels(item.top, dpi),
            TwipsToPixels(item.width, dpi), orvelle::runtime::WindowHeight(item, dpi), parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        created[item.id] = control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(item.font)), FALSE);
        if (item.kind == ControlKind::TabStrip) {
            AddTab(control, 0, L"Tracker");
            AddTab(control, 1, L"Optionen");
        }
    }
}

int g_dpi = 96;

void CreateControls(HWND window) {
    static Fonts fonts(g_dpi);
    CreateTableControls(window, fonts, g_dpi);
}

// Pages and frames: child windows that hold controls and do nothing else.
bool RegisterContainerClass(HINSTANCE instance) {
    WNDCLASSEXW wc{sizeof(wc)};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = orvelle::runtime::kContainerClass;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    bare::InitCommonControls();
    if (!RegisterContainerClass(instance)) return 1;
    g_dpi = orvelle::runtime::SystemDpi();
    return bare::RunBareWindow(instance, show, CreateControls);
}
