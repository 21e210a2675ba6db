// How long a list of 10,000 entries takes to load from the settings store into a real list view
// and to be stored again. Prints figures; targets under Wine: load <= 200 ms, store <= 50 ms.
#include "settings/scrambler.h"
#include "settings/settings_store.h"
#include "watchlist/watchlist.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace orvelle::watchlist;

constexpr int kEntries = 10000;
constexpr int kRuns = 5;

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceCounter(&start_); }
    double Milliseconds() const {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) /
               static_cast<double>(frequency.QuadPart);
    }

private:
    LARGE_INTEGER start_;
};

// Frees the rows' details as the list view deletes them, as the main window does.
LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_DELETEITEM) {
        OnListItemDeleted(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The watch-list page's controls in a hidden window, destroyed with it.
class Page {
public:
    Page() {
        WNDCLASSW pageClass{};
        pageClass.lpfnWndProc = PageProc;
        pageClass.hInstance = GetModuleHandleW(nullptr);
        pageClass.lpszClassName = L"WatchListBenchPage";
        RegisterClassW(&pageClass);  // fails harmlessly from the second page on
        window_ = CreateWindowExW(0, pageClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                  480, nullptr, nullptr, pageClass.hInstance, nullptr);
        editor_.list = CreateWindowExW(0, WC_LISTVIEWW, L"", WatchListViewStyle(), 8, 20, 193, 241,
                                       window_, nullptr, nullptr, nullptr);
        editor_.source = Child(L"EDIT", 0);
        editor_.interval = Child(L"COMBOBOX", CBS_DROPDOWNLIST);
        editor_.alarmType = Child(L"COMBOBOX", CBS_DROPDOWNLIST);
        editor_.alarmThreshold = Child(L"COMBOBOX", CBS_DROPDOWNLIST);
        editor_.manualCheckButton = Child(L"BUTTON", 0);
        editor_.deleteButton = Child(L"BUTTON", 0);
        images_ = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
        ConfigureWatchListView(editor_.list, images_, 96);
        EnableEntryEditor(editor_, false);
        FillChoiceLists(editor_);
    }
    ~Page() {
        DestroyWindow(window_);
        ImageList_Destroy(images_);
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const EntryEditor& Editor() const { return editor_; }

private:
    HWND Child(const wchar_t* windowClass, DWORD style) {
        return CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 220, 20, 200,
                               120, window_, nullptr, nullptr, nullptr);
    }

    HWND window_ = nullptr;
    EntryEditor editor_{};
    HIMAGELIST images_ = nullptr;
};

std::wstring PlainList(bool sorted) {
    std::vector<std::wstring> names;
    unsigned state = 4711;
    for (int i = 0; i < kEntries; ++i) {
        std::wstring name;
        for (int letter = 0; letter < 10; ++letter) {
            state = state * 1103515245u + 12345u;
            name += static_cast<wchar_t>(L'a' + (state >> 8) % 26);
        }
        names.push_back(name + L".example.com");
    }
    if (sorted) std::sort(names.begin(), names.end());
    std::wstring plain;
    for (int i = 0; i < kEntries; ++i) {
        if (i) plain += L'\r';
        plain += names[static_cast<size_t>(i)] + L"\thttp://www." + names[static_cast<size_t>(i)] +
                 L"/seite/" + std::to_wstring(i) + L".html\t1\t1\t1";
    }
    return plain;
}

// The step's result; its time goes into times.
template <typename Step>
auto Timed(std::vector<double>& times, Step step) {
    Stopwatch watch;
    auto result = step();
    times.push_back(watch.Milliseconds());
    return result;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

LRESULT CALLBACK PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                        DWORD_PTR) noexcept {
    return DefSubclassProc(window, message, wParam, lParam);
}

// subclassed: the list view carries a SetWindowSubclass subclass, as the form's controls do
// for their leave events. Under Wine every message to such a window looks up a window property
// in the wineserver.
void Measure(const wchar_t* what, bool sorted, bool subclassed = false, int runs = kRuns) {
    orvelle::settings::SaveValue(kTrackListKey, orvelle::settings::ScrambleText(PlainList(sorted)));
    std::vector<double> loads, saves;
    for (int run = 0; run < runs; ++run) {
        Page page;
        if (subclassed) SetWindowSubclass(page.Editor().list, PassOn, 1, 0);
        Stopwatch load;
        LoadWatchList(page.Editor());
        loads.push_back(load.Milliseconds());
        Stopwatch save;
        SaveWatchList(page.Editor().list);
        saves.push_back(save.Milliseconds());
        if (ListView_GetItemCount(page.Editor().list) != kEntries) {
            std::printf("wrong number of rows: %d\n", ListView_GetItemCount(page.Editor().list));
        }
    }
    std::printf("%ls, %d entries, median of %d runs: LoadWatchList %.1f ms (target <= 200), "
                "SaveWatchList %.1f ms (target <= 50)\n",
                what, kEntries, runs, Median(loads), Median(saves));
}

// Where the time goes: the settings store and the scrambler against the list view's part.
void MeasureSteps() {
    using namespace orvelle::settings;
    SaveValue(kTrackListKey, ScrambleText(PlainList(true)));
    std::vector<double> read, unscramble, parse, text, scramble, write;
    for (int run = 0; run < kRuns; ++run) {
        Page page;
        LoadWatchList(page.Editor());
        const std::wstring stored = Timed(read, [] { return GetValue(kTrackListKey, L""); });
        const std::wstring plain = Timed(unscramble, [&] { return UnscrambleText(stored); });
        Timed(parse, [&] { return ParseWatchListText(plain); });
        const std::wstring listText =
            Timed(text, [&] { return WatchListText(page.Editor().list); });
        const std::wstring scrambled = Timed(scramble, [&] { return ScrambleText(listText); });
        Timed(write, [&] {
            SaveValue(kTrackListKey, scrambled);
            return 0;
        });
        if (run == 0) {
            std::printf("stored value %zu characters, plain list %zu characters\n", stored.size(),
                        plain.size());
        }
    }
    std::printf("load steps: GetValue %.1f ms, UnscrambleText %.1f ms, parsing %.1f ms\n",
                Median(read), Median(unscramble), Median(parse));
    std::printf("save steps: list text from the rows %.1f ms, ScrambleText %.1f ms, SaveValue %.1f ms\n",
                Median(text), Median(scramble), Median(write));
}

}  // namespace

int wmain(int, wchar_t**) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const std::wstring settingsKey = orvelle::settings::SettingsKeyPath();
    const std::wstring kept = orvelle::settings::GetValue(kTrackListKey, L"");
    Measure(L"stored list in name order (as stored by the program)", true);
    Measure(L"stored list in no order", false);
    MeasureSteps();
    Measure(L"stored list in name order, list view subclassed with SetWindowSubclass", true, true, 1);
    // Leaves the machine's stored list as it was.
    if (kept.empty()) {
        RegDeleteTreeW(HKEY_CURRENT_USER, settingsKey.c_str());
    } else {
        orvelle::settings::SaveValue(kTrackListKey, kept);
    }
    return 0;
}
