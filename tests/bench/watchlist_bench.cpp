// The watch list against the floor under it: loading 10,000 entries into the watch-list page and
// storing after one edit, each beside reading and writing the same "TrackList" value with nothing
// else (the registry is Wine's server, the physical floor), the scrambler's throughput on a 4 MB
// text with the store's reused buffers, and the working set the loaded list adds. Prints figures.
#include "core/scrambler.h"
#include "core/watch_list_text.h"
#include "runtime/wide_text.h"
#include "settings/random_generator.h"
#include "settings/scrambler.h"
#include "settings/settings_store.h"
#include "watchlist/watchlist.h"

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace orvelle;
using namespace orvelle::watchlist;

// The number of generated records; MeasureLoadAndStore checks that the list view ends up with
// exactly this many rows.
constexpr int kEntries = 10000;
// Each measurement is repeated this many times and reported as the median, so with 7 runs the 4th
// smallest sample is printed.
constexpr int kRuns = 7;

// Timing starts at construction; each Milliseconds call measures from construction, not from the
// previous call, so one Stopwatch can be read several times.
class Stopwatch {
public:
    Stopwatch() { QueryPerformanceCounter(&start_); }
    double Milliseconds() const {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        // Ticks become milliseconds: 30,000 ticks at a 10 MHz counter frequency give 1000 * 30000
        // / 10,000,000 = 3 ms.
        return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) /
               static_cast<double>(frequency.QuadPart);
    }

private:
    LARGE_INTEGER start_;
};

// Takes the samples by value so sorting leaves the caller's vector untouched. Needs at least one
// value; with an even count it returns the upper middle one (4 values give index 2).
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// WM_NOTIFY goes to the watch-list handler only once the editor pointer is stored in
// GWLP_USERDATA; before that, during window creation, and for every message the handler leaves
// unhandled, the default procedure answers.
LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    const auto* editor = reinterpret_cast<const EntryEditor*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NOTIFY && editor) {
        bool handled = false;
        // For WM_NOTIFY, lParam points at an NMHDR; handled reports whether OnWatchListNotify
        // consumed the notification, otherwise default processing continues.
        const LRESULT result = OnWatchListNotify(*editor, *reinterpret_cast<const NMHDR*>(lParam), handled);
        if (handled) return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The watch-list page's controls with their model, hidden while the list loads as the main window
// is at start-up; Show() then shows and paints it.
class Page {
public:
    // Order matters: the window and all child controls must exist before ConfigureWatchListView.
    // The editor pointer goes into GWLP_USERDATA only after its handles are set, so PageProc never
    // forwards to a half-filled editor.
    Page() {
        WNDCLASSW pageClass{};
        pageClass.lpfnWndProc = PageProc;
        pageClass.hInstance = GetModuleHandleW(nullptr);
        pageClass.lpszClassName = L"WatchListBenchPage";
        RegisterClassW(&pageClass);  // fails harmlessly from the second page on
        window_ = CreateWindowExW(0, pageClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                  480, nullptr, nullptr, pageClass.hInstance, nullptr);
        // The editor points at a member of this same object, which is why copying a Page is
        // deleted.
        editor_.model = &model_;
        editor_.list = CreateWindowExW(0, WC_LISTVIEWW, L"", WatchListViewStyle(), 8, 20, 193, 241,
                                       window_, nullptr, nullptr, nullptr);
        editor_.source = Child(L"EDIT", 0);
        editor_.interval = Child(L"COMBOBOX", CBS_DROPDOWNLIST);
        editor_.alarmType = Child(L"COMBOBOX", CBS_DROPDOWNLIST);
        editor_.alarmThreshold = Child(L"COMBOBOX", CBS_DROPDOWNLIST);
        editor_.manualCheckButton = Child(L"BUTTON", 0);
        editor_.deleteButton = Child(L"BUTTON", 0);
        // The image list belongs to the page and is destroyed in the destructor after the window
        // that uses it.
        images_ = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
        ConfigureWatchListView(editor_.list, images_, 96);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&editor_));
        EnableEntryEditor(editor_, false);
        FillChoiceLists(editor_);
    }
    // DestroyWindow also destroys the child controls, including the list view, before the image
    // list it draws from goes away.
    ~Page() {
        DestroyWindow(window_);
        ImageList_Destroy(images_);
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const EntryEditor& Editor() const { return editor_; }
    void Show() const {
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
    }

private:
    // Every editor control is a visible child at the same position and size; only their existence
    // matters for the measurement, not their layout.
    HWND Child(const wchar_t* windowClass, DWORD style) {
        return CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 220, 20, 200,
                               120, window_, nullptr, nullptr, nullptr);
    }

    HWND window_ = nullptr;
    core::WatchList model_{UserNameOrder()};
    EntryEditor editor_{};
    HIMAGELIST images_ = nullptr;
};

// Builds kEntries records whose names are ten letters from a fixed-seed linear congruential
// generator, so every call yields the same names. Fields are separated by tabs and records by CR.
std::wstring PlainList(bool sorted) {
    std::vector<std::wstring> names;
    unsigned state = 4711;
    for (int i = 0; i < kEntries; ++i) {
        std::wstring name;
        for (int letter = 0; letter < 10; ++letter) {
            // Unsigned arithmetic wraps, which is defined; the bits above the lowest eight, taken
            // modulo 26, pick the letter.
            state = state * 1103515245u + 12345u;
            name += static_cast<wchar_t>(L'a' + (state >> 8) % 26);
        }
        names.push_back(name + L".example.com");
    }
    // true matches the name order the program stores; false keeps generation order to measure
    // loading an unordered list.
    if (sorted) std::sort(names.begin(), names.end());
    std::wstring plain;
    for (int i = 0; i < kEntries; ++i) {
        // A CR goes only between records, none after the last one.
        if (i) plain += L'\r';
        plain += names[static_cast<size_t>(i)] + L"\thttp://www." + names[static_cast<size_t>(i)] +
                 L"/seite/" + std::to_wstring(i) + L".html\t1\t1\t1";
    }
    return plain;
}

// The floor: the stored value read and written with nothing else, the key opened each time as
// the store opens it.
double BareRead(std::vector<wchar_t>& buffer) {
    // Times opening the key, asking for the value's size, reading it and closing the key. The
    // first query fills only the byte count.
    Stopwatch watch;
    HKEY key = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, settings::SettingsKeyPath().c_str(), 0, KEY_QUERY_VALUE, &key);
    DWORD bytes = 0;
    RegQueryValueExW(key, kTrackListKey, nullptr, nullptr, nullptr, &bytes);
    // One extra element beyond the stored data: 200 bytes give 100 + 1 = 101 characters.
    buffer.resize(bytes / sizeof(wchar_t) + 1);
    RegQueryValueExW(key, kTrackListKey, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    RegCloseKey(key);
    return watch.Milliseconds();
}

// Writes back the whole buffer BareRead filled, extra element included, so it writes size * 2
// bytes, opening or creating the key each time.
double BareWrite(const std::vector<wchar_t>& value) {
    Stopwatch watch;
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, settings::SettingsKeyPath().c_str(), 0, nullptr, 0,
                    KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExW(key, kTrackListKey, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()),
                   static_cast<DWORD>(value.size() * sizeof(wchar_t)));
    RegCloseKey(key);
    return watch.Milliseconds();
}

// Returns the process's current working set in bytes; MeasureLoadAndStore compares two readings
// around the load.
SIZE_T WorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

// Prints the time and its ratio to the bare registry time, for example 13.0 ms against a 10.0 ms
// floor gives 1.30 x. The limit is printed as the target and not checked.
void PrintRatio(const char* step, double ms, double floorMs, double limit) {
    std::printf("  %-44s %7.1f ms  %5.2f x the bare registry %s (target <= %.1f x)\n", step, ms,
                ms / floorMs, limit > 0 ? "" : "", limit);
}

void MeasureLoadAndStore(const wchar_t* what, bool sorted) {
    // The list is stored once before the runs; each run's SaveWatchList rewrites it with one
    // interval changed, so later runs load the edited list.
    settings::SaveValue(kTrackListKey, settings::ScrambleText(PlainList(sorted)));
    std::vector<double> reads, writes, loads, shows, stores;
    std::vector<wchar_t> bare;
    SIZE_T emptySet = 0, loadedSet = 0;
    for (int run = 0; run < kRuns; ++run) {
        reads.push_back(BareRead(bare));
        writes.push_back(BareWrite(bare));
        Page page;
        // Taken after the page and its empty model exist but before loading, so the difference
        // counts only what the loaded entries and rows add.
        emptySet = WorkingSet();
        Stopwatch load;
        LoadWatchList(page.Editor());
        loads.push_back(load.Milliseconds());
        Stopwatch show;
        page.Show();
        shows.push_back(show.Milliseconds());
        loadedSet = WorkingSet();
        // One edit: the current entry's interval, then the store that follows every change.
        const core::WatchEntry& current = *page.Editor().model->CurrentEntry();
        Stopwatch store;
        page.Editor().model->Change(page.Editor().model->Current(), current.address,
                                    (current.interval + 1) % 5, current.alarmType,
                                    current.alarmThreshold);
        SaveWatchList(*page.Editor().model);
        stores.push_back(store.Milliseconds());
        // A wrong row count is printed but does not stop the measurement.
        if (ListView_GetItemCount(page.Editor().list) != kEntries) {
            std::printf("wrong number of rows: %d\n", ListView_GetItemCount(page.Editor().list));
        }
    }
    std::printf("%ls, %d entries, median of %d runs:\n", what, kEntries, kRuns);
    std::printf("  bare registry read %.1f ms, bare registry write %.1f ms (value of %zu characters)\n",
                Median(reads), Median(writes), bare.size());
    PrintRatio("LoadWatchList into the page (hidden, as at start)", Median(loads), Median(reads), 1.3);
    std::printf("  then showing and painting the page: %.1f ms\n", Median(shows));
    PrintRatio("one edit stored (SaveWatchList)", Median(stores), Median(writes), 1.3);
    // Because SIZE_T is unsigned, subtracting min(loaded, empty) gives 0 instead of wrapping to a
    // huge number when the working set shrank.
    std::printf("  working set with the list loaded: %.2f MiB above the empty list (target <= 10)\n",
                static_cast<double>(loadedSet - std::min(loadedSet, emptySet)) / (1024.0 * 1024.0));
}

// Where the time of loading and storing goes, step by step.
void MeasureSteps() {
    // Each run times the steps of loading and storing one by one on one page, and the whole
    // LoadWatchList on a second page created and destroyed in its own scope.
    settings::SaveValue(kTrackListKey, settings::ScrambleText(PlainList(true)));
    std::vector<double> whole, read, unscramble, parse, load, show, compose, scramble, write;
    // Declared outside the loop, so from the second run on each step writes into buffers that
    // already have capacity.
    std::u16string stored, plain, text, scrambled;
    for (int run = 0; run < kRuns; ++run) {
        Page page;
        // Runs the step and appends its elapsed milliseconds to the given samples.
        const auto timed = [](std::vector<double>& times, auto step) {
            Stopwatch watch;
            step();
            times.push_back(watch.Milliseconds());
        };
        {
            Page wholePage;
            timed(whole, [&] { LoadWatchList(wholePage.Editor()); });
        }
        timed(read, [&] { settings::ReadText(kTrackListKey, stored); });
        timed(unscramble, [&] { core::UnscrambleTextInto(stored, plain); });
        std::vector<core::WatchEntry> entries;
        // entries is declared inside the loop because the next step moves it into the model.
        timed(parse, [&] { entries = core::ParseWatchListText(plain); });
        timed(load, [&] { page.Editor().model->Load(std::move(entries)); });
        // The show step covers filling the list view, enabling the editor and showing the current
        // entry, timed together.
        timed(show, [&] {
            ShowWatchList(page.Editor());
            EnableEntryEditor(page.Editor(), true);
            ShowCurrentEntry(page.Editor());
        });
        timed(compose, [&] { core::ComposeWatchListText(page.Editor().model->Entries(), text); });
        timed(scramble, [&] { core::ScrambleTextInto(text, settings::SharedRandom(), scrambled); });
        timed(write, [&] { settings::SaveText(kTrackListKey, scrambled); });
    }
    std::printf("LoadWatchList whole %.1f ms; ", Median(whole));
    std::printf("load steps: read %.1f ms, unscramble %.1f ms, parse %.1f ms, model (order check) "
                "%.1f ms, list view and editor %.1f ms\n",
                Median(read), Median(unscramble), Median(parse), Median(load), Median(show));
    std::printf("store steps: compose %.1f ms, scramble %.1f ms, write %.1f ms\n", Median(compose),
                Median(scramble), Median(write));
}

// A 4 MB text of watch-list records, with the store's buffers reused from one pass to the next.
void MeasureScrambler() {
    // The list is repeated with a CR between copies until it reaches at least 4 Mi characters,
    // then cut to exactly 4 Mi, which may end in the middle of a record.
    std::u16string plain;
    const std::u16string list = runtime::ToCoreText(PlainList(true));
    while (plain.size() < 4u * 1024 * 1024) {
        if (!plain.empty()) plain += u'\r';
        plain += list;
    }
    plain.resize(4u * 1024 * 1024);
    std::u16string stored, back;
    // One untimed pass each way gives stored and back their capacity, so the timed passes reuse
    // the buffers.
    core::ScrambleTextInto(plain, settings::SharedRandom(), stored);
    core::UnscrambleTextInto(stored, back);
    std::vector<double> scrambles, unscrambles;
    for (int run = 0; run < kRuns; ++run) {
        Stopwatch scramble;
        core::ScrambleTextInto(plain, settings::SharedRandom(), stored);
        scrambles.push_back(scramble.Milliseconds());
        Stopwatch unscramble;
        core::UnscrambleTextInto(stored, back);
        unscrambles.push_back(unscramble.Milliseconds());
    }
    // Counts characters, not bytes: 4,194,304 characters make 4.2 "MB".
    const double megabytes = static_cast<double>(plain.size()) / 1e6;
    // Throughput is megabytes over median seconds, for example 4.2 MB in 10 ms gives 419 MB/s; the
    // last unscramble is compared with the input as a round-trip check.
    std::printf("scrambler on a %.1f MB text, buffers reused, median of %d runs: ScrambleText %.0f MB/s "
                "(target >= 200), UnscrambleText %.0f MB/s (target >= 400)%s\n",
                megabytes, kRuns, megabytes / (Median(scrambles) / 1000.0),
                megabytes / (Median(unscrambles) / 1000.0), back == plain ? "" : " ROUND TRIP FAILED");
}

}  // namespace

int wmain(int, wchar_t**) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    // List-view classes must be registered before any Page creates its WC_LISTVIEW control.
    InitCommonControlsEx(&controls);
    const std::wstring settingsKey = settings::SettingsKeyPath();
    // The current TrackList value is read before any measurement overwrites it; if it comes back
    // empty, the whole settings key tree is deleted at the end instead of restored.
    const std::wstring kept = settings::GetValue(kTrackListKey, L"");
    MeasureLoadAndStore(L"stored list in name order (as stored by the program)", true);
    MeasureLoadAndStore(L"stored list in no order", false);
    MeasureSteps();
    MeasureScrambler();
    // Leaves the machine's stored list as it was.
    if (kept.empty()) {
        RegDeleteTreeW(HKEY_CURRENT_USER, settingsKey.c_str());
    } else {
        settings::SaveValue(kTrackListKey, kept);
    }
    return 0;
}
