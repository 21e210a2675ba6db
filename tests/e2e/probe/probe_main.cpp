// e2e_probe: tells the end-to-end scripts what Orvelle's windows report about themselves, so that
// the scripts click where Wine (or Windows) says things are and read what the windows say.
//
//   e2e_probe window       X= Y= W= H= SHOWN= CLIENT_X= CLIENT_Y= CAPTION_Y= CLOSE_X= CLOSE_Y=
//   e2e_probe tray [TIP]   TRAY_X= TRAY_Y= TRAY_W= TRAY_H= (the centre and size of Orvelle's icon,
//                          or of the icon whose tip is TIP)
//   e2e_probe dialog       one line per control of a shown message box: class TAB text
//   e2e_probe status-bar   one line per panel of the main window's status bar
//
// Coordinates are screen pixels. Output is UTF-8; line breaks inside a text become blanks. Exit
// status 1: the window, icon or box is not there.
#include <windows.h>

#include <string>
#include <vector>

#include "main_window.h"
#include "product.h"
#include "tray_icon_rect.h"
#include "window_texts.h"

namespace {

using namespace orvelle::probe;

void Print(std::wstring line) {
    for (wchar_t& c : line)
        if (c == L'\r' || c == L'\n') c = L' ';
    line += L'\n';
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size,
                        nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

std::wstring Assign(const wchar_t* name, long value) {
    return std::wstring(name) + L"=" + std::to_wstring(value) + L" ";
}

int PrintWindow() {
    const HWND window = FindMainWindow();
    const auto geometry = window ? MeasureWindow(window) : std::nullopt;
    if (!geometry) return 1;
    const RECT& outer = geometry->outer;
    Print(Assign(L"X", outer.left) + Assign(L"Y", outer.top) +
          Assign(L"W", outer.right - outer.left) + Assign(L"H", outer.bottom - outer.top) +
          Assign(L"SHOWN", geometry->shown) + Assign(L"CLIENT_X", geometry->client.x) +
          Assign(L"CLIENT_Y", geometry->client.y) + Assign(L"CAPTION_Y", geometry->captionRow) +
          Assign(L"CLOSE_X", geometry->closeBox.x) + Assign(L"CLOSE_Y", geometry->closeBox.y));
    return 0;
}

int PrintTrayIcon(const std::wstring& tip) {
    // The icon's id and tip as the main window adds them; another program's icon by its tip.
    const auto rect = tip.empty() ? TrayIconRect(FindMainWindow(), 0, orvelle::product::kName)
                                  : TrayIconRect(nullptr, 0, tip);
    if (!rect) return 1;
    Print(Assign(L"TRAY_X", (rect->left + rect->right) / 2) +
          Assign(L"TRAY_Y", (rect->top + rect->bottom) / 2) +
          Assign(L"TRAY_W", rect->right - rect->left) +
          Assign(L"TRAY_H", rect->bottom - rect->top));
    return 0;
}

int PrintLines(const std::vector<std::wstring>& lines) {
    for (const auto& line : lines) Print(line);
    return lines.empty() ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc >= 2 ? argv[1] : L"";
    if (command == L"tray" && argc == 3) return PrintTrayIcon(argv[2]);
    if (command == L"window") return PrintWindow();
    if (command == L"tray") return PrintTrayIcon(L"");
    if (command == L"dialog") return PrintLines(DialogTexts(orvelle::product::kName));
    if (command == L"status-bar") {
        const HWND window = FindMainWindow();
        return window ? PrintLines(StatusBarPanels(window)) : 1;
    }
    if (command == L"list-rows") {
        const HWND window = FindMainWindow();
        return window ? PrintLines(ListRows(window)) : 1;
    }
    Print(L"usage: e2e_probe window|tray|dialog|status-bar|list-rows");
    return 2;
}
