#include "tray_icon_rect.h"

#include <commctrl.h>
#include <shellapi.h>

#include <vector>

#include "remote_memory.h"

namespace orvelle::probe {
namespace {

std::wstring WithoutTrailingBlanks(std::wstring text) {
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
}

bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// The tooltip windows of the process that runs the notification area.
std::vector<HWND> TooltipsOfProcess(DWORD processId) {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.processId && lstrcmpiW(className, TOOLTIPS_CLASSW) == 0)
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Wine's notification area keeps one tooltip tool per icon, covering the icon and holding its
// tip: the tool whose text is the tip gives the icon's place.
std::optional<RECT> RectFromTooltips(const std::wstring& tip) {
    const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (!tray) return std::nullopt;
    DWORD trayProcess = 0;
    GetWindowThreadProcessId(tray, &trayProcess);
    constexpr std::size_t kTextChars = 1024;  // the longest tip a tooltip copies out
    for (const HWND tooltip : TooltipsOfProcess(trayProcess)) {
        const RemoteMemory memory(tooltip, sizeof(TTTOOLINFOW) + kTextChars * sizeof(wchar_t));
        if (!memory) continue;
        const auto tools = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < tools; ++i) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.lpszText = reinterpret_cast<wchar_t*>(memory.At(sizeof(tool)));
            const wchar_t none = 0;
            if (!memory.Write(&tool, sizeof(tool)) ||
                !memory.Write(&none, sizeof(none), sizeof(tool)) ||
                !SendMessageW(tooltip, TTM_ENUMTOOLSW, i, memory.At()))
                continue;
            std::vector<wchar_t> text(kTextChars);
            if (!memory.Read(&tool, sizeof(tool)) ||
                !memory.Read(text.data(), text.size() * sizeof(wchar_t), sizeof(tool)))
                continue;
            text.back() = 0;
            // A tip of several lines (the companion's tells its last check below its name) is
            // known by its first.
            std::wstring firstLine = text.data();
            firstLine = firstLine.substr(0, firstLine.find(L'\n'));
            if (WithoutTrailingBlanks(firstLine) != WithoutTrailingBlanks(tip)) continue;
            RECT rect = tool.rect;
            if (tool.uFlags & TTF_IDISHWND)
                GetWindowRect(reinterpret_cast<HWND>(tool.uId), &rect);
            else
                MapWindowPoints(tool.hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
            if (!IsEmpty(rect)) return rect;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<RECT> TrayIconRect(HWND owner, UINT id, const std::wstring& tip) {
    // Windows answers directly; Wine's shell has the function but does not answer it.
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = owner;
    icon.uID = id;
    RECT rect{};
    if (owner && Shell_NotifyIconGetRect(&icon, &rect) == S_OK && !IsEmpty(rect)) return rect;
    return RectFromTooltips(tip);
}

}  // namespace orvelle::probe
