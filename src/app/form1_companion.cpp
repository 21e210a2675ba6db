// The main window with its companion orvelle-abgleich.exe beside it: the places the window keeps
// for a page check ("&Manueller Abgleich", picture 1 of ImageList1, the two free status panels,
// the alarm icon box) show and ask what the companion checks. Without the companion none of this
// runs and the window behaves as it always did.
#include "app/form1.h"

#include "app/alarm_icon.h"
#include "core/companion_status_text.h"
#include "env/folders.h"
#include "runtime/twips.h"
#include "runtime/wide_text.h"
#include "settings/settings_store.h"
#include "watchlist/open_address.h"
#include "watchlist/watch_list_view.h"

#include <commctrl.h>

#include <algorithm>

namespace orvelle::app {
namespace {

// The id lets CompanionMessage tell this timer from any other timer of the window. Each tick asks
// the link whether the companion is still there and redraws marks, panels and the tray icon, even
// when no data has come in.
constexpr UINT_PTR kCompanionTimer = 2;
constexpr UINT kCompanionTimerMs = 1000;
// The check box "&Icon in der Taskleiste in Alarm einbeziehen": "1" ticked, "0" not.
constexpr wchar_t kIconInAlarmValue[] = L"IconInAlarm";
// Status-bar panels: 0 shows when the current entry was last checked, 1 shows the count of entries
// with unseen changes.
constexpr int kLastCheckPanel = 0, kUnseenPanel = 1;

// The FILETIME epoch lies 11,644,473,600 seconds before the Unix epoch, and a FILETIME counts
// 100-nanosecond steps, hence the factor 10,000,000. For example, 0 seconds becomes
// 116,444,736,000,000,000 ticks.
core::companion::LocalTime LocalTimeOf(std::int64_t unixSeconds) {
    const ULONGLONG ticks = (static_cast<ULONGLONG>(unixSeconds) + 11'644'473'600ULL) * 10'000'000ULL;
    const FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal{}, local{};
    // If either conversion fails, the UTC fields are used as they are; after a failed first
    // conversion those fields are still zero.
    if (!FileTimeToSystemTime(&utc, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        local = universal;
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute};
}

// A panel is only rewritten when its text changed, so the once-a-second tick does not repaint
// unchanged panels. The current text is read only when it fits the 512-character buffer; otherwise
// shown stays empty and the new text is set anyway.
void SetPanelText(HWND statusBar, int panel, const std::wstring& text) {
    wchar_t shown[512] = {};
    const LRESULT length = SendMessageW(statusBar, SB_GETTEXTLENGTHW, panel, 0);
    if (LOWORD(length) < 512) SendMessageW(statusBar, SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(shown));
    if (text != shown) SendMessageW(statusBar, SB_SETTEXTW, panel, reinterpret_cast<LPARAM>(text.c_str()));
}

// Panel 2 is narrow while empty and as wide as its text needs when it counts changes.
int TextPixels(HWND window, const std::wstring& text) {
    // Zero width for an empty text; ShowCompanionPanels stores it and rebuilds the panels when it
    // differs from the last width.
    if (text.empty()) return 0;
    const HDC dc = GetDC(window);
    // Measures with the status bar's own font so the width matches what it draws; the old object
    // is selected back before the DC is released.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // Adds both edges and 8 pixels of margin: a text 100 pixels wide with 2-pixel edges needs 112.
    return size.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 8;
}

}  // namespace

bool Form1::IconBoxTicked() { return SendMessageW(Control(kIconBlinkCHK), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// An empty companionFolder_ means the program's own folder.
std::wstring Form1::CompanionFolder() const { return companionFolder_.empty() ? env::AppFolder() : companionFolder_; }

void Form1::StartCompanion() {
    // When Beside gives no link, companion_ stays empty and every method here that checks it
    // returns at once, so nothing below runs.
    companion_ = CompanionLink::Beside(Handle(), CompanionFolder());
    if (!companion_) return;
    SendMessageW(Control(kIconBlinkCHK), BM_SETCHECK, settings::GetValue(kIconInAlarmValue, L"0") == L"1" ? BST_CHECKED : BST_UNCHECKED, 0);
    alarmIcon_.reset(MakeAlarmIcon(SmallIcon()));
    // The list asks this for each row it draws to decide the row's mark; the lambda holds this, so
    // the form must outlive editor_.
    editor_.rowMarked = [this](int row) { return RowMarked(row); };
    companion_->Start();
    // The timer starts only after the link is started, so the first tick finds a running link.
    SetTimer(Handle(), kCompanionTimer, kCompanionTimerMs, nullptr);
}

void Form1::ManualCheck() {
    // With no current entry (index below 0), no check is requested.
    const int current = model_.Current();
    if (current >= 0) companion_->RequestCheck(model_.At(current).address);
}

void Form1::OpenEntryAsSeen() {
    // The current row is read before the double-click handler runs. The entry counts as seen only
    // when the handler returns true and a row was current; the redraw then removes its mark.
    const int current = model_.Current();
    if (!watchlist::AdressSelectList_DblClick(editor_) || current < 0) return;
    companion_->Seen(model_.At(current).address);
    ShowCompanionState();
}

void Form1::IconBlinkCHK_Click() {
    // Stored as "1" or "0", the form StartCompanion reads back. The redraw applies the tick to the
    // tray icon at once instead of on the next timer tick.
    settings::SaveValue(kIconInAlarmValue, IconBoxTicked() ? L"1" : L"0");
    ShowCompanionState();
}

bool Form1::RowMarked(int row) const {
    // False without a link or for a row out of range. Otherwise the row is marked only when the
    // companion has a status for its address and that status says unseen.
    if (!companion_ || row < 0 || row >= model_.Count()) return false;
    const auto* status = companion_->StatusOf(model_.At(row).address);
    return status && status->unseen;
}

std::size_t Form1::UnseenRows() const {
    std::size_t count = 0;
    // Counts through RowMarked row by row, so two rows with the same address both count.
    for (int row = 0; row < model_.Count(); ++row) count += RowMarked(row) ? 1 : 0;
    return count;
}

void Form1::ShowCompanionState() {
    if (!companion_) return;
    // Invalidating without erasing makes the list repaint its rows with the new marks. The unseen
    // count is then worked out once and shared by the panels and the tray icon.
    InvalidateRect(editor_.list, nullptr, FALSE);
    const std::size_t unseen = UnseenRows();
    ShowCompanionPanels(unseen);
    ShowTrayIconForm(unseen);
}

void Form1::ShowCompanionPanels(std::size_t unseenRows) {
    const HWND statusBar = Control(kSbar);
    if (!companion_ || !statusBar) return;
    std::wstring lastCheck;
    // The last-check text stays empty when no entry is current or the companion has no status for
    // its address.
    if (const int current = model_.Current(); current >= 0)
        if (const auto* status = companion_->StatusOf(model_.At(current).address))
            lastCheck = runtime::ToWideText(core::companion::LastCheckText(*status, LocalTimeOf(status->lastCheck)));
    const std::wstring unseen = runtime::ToWideText(core::companion::UnseenCountText(unseenRows));
    const int width = TextPixels(statusBar, unseen);
    // unseenPanelPixels_ remembers the width the panels were last laid out for, so
    // SetStatusBarPanels runs only when the needed width changes.
    if (width != unseenPanelPixels_) {
        unseenPanelPixels_ = width;
        SetStatusBarPanels();
    }
    SetPanelText(statusBar, kLastCheckPanel, lastCheck);
    SetPanelText(statusBar, kUnseenPanel, unseen);
}

void Form1::ShowTrayIconForm(std::size_t unseenRows) {
    // The alarm picture needs all three: an alarm icon was made, at least one row is unseen, and
    // the box is ticked.
    const bool alarm = alarmIcon_ && unseenRows > 0 && IconBoxTicked();
    // trayInAlarm_ changes only after the shell took the new picture, so a refused change is tried
    // again on the next call.
    if (alarm == trayInAlarm_ || !tray_.ChangeTrayIcon(0, alarm ? alarmIcon_.get() : SmallIcon())) return;
    trayInAlarm_ = alarm;
}

std::optional<LRESULT> Form1::CompanionMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!companion_) return std::nullopt;
    if (message == WM_COPYDATA) {
        // A null lParam is answered FALSE without reaching the link. Only data the link took
        // triggers a redraw and a TRUE answer.
        if (!lParam) return FALSE;
        const bool taken = companion_->OnCopyData(reinterpret_cast<HWND>(wParam), *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        if (taken) ShowCompanionState();
        return taken ? TRUE : FALSE;
    }
    // The registered hand-over message is handled here and answered with 0.
    if (message == CompanionLink::HandOverMessage()) {
        companion_->HandOverWaiting();
        return 0;
    }
    // Only this timer's id is taken; any other WM_TIMER, and every other message, returns nullopt
    // so the caller handles it.
    if (message == WM_TIMER && wParam == kCompanionTimer) {
        companion_->StillThere();
        ShowCompanionState();
        return 0;
    }
    return std::nullopt;
}

}  // namespace orvelle::app
