// What a start of orvelle.exe costs, beside a bare Win32 program with the same kind of window
// (bare_window.exe: one window with a tab control, a list view and a status bar) and beside that
// bare program with the main window's controls of Orvelle's layout table created plainly
// (bare_window_controls.exe): the time from CreateProcess until the program's window is visible
// and the program idle, its peak working set, and the size of orvelle.exe. The second yardstick
// splits Orvelle's extra cost into what the control set itself costs and what Orvelle's own work
// does. Prints the figures and their ratios; it checks nothing.
//
//   startup_bench [--runs N] [orvelle.exe [bare_window.exe [bare_window_controls.exe]]]
//
// Without paths, orvelle.exe is taken from the folder above this program (the build folder) and
// the yardsticks from beside it. Orvelle's settings key of the current user is removed before and
// after every run, so each run is a first start with an empty list; the values it held before are
// put back at the end.
#include "app/form1_controls.h"
#include "env/download_tool.h"
#include "env/folders.h"
#include "runtime/handles.h"
#include "runtime/registry_key.h"
#include "settings/settings_store.h"
#include "core/get_field.h"
#include "runtime/wide_text.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

using orvelle::runtime::UniqueKernelHandle;

constexpr double kTimeTargetRatio = 1.2;
constexpr double kMemoryTargetRatio = 1.15;
constexpr ULONGLONG kSizeLimit = 1024 * 1024;
constexpr int kDefaultRuns = 10;
constexpr double kStartTimeoutMs = 30000;
constexpr DWORD kEndTimeoutMs = 10000;
constexpr double kMiB = 1024.0 * 1024.0;

double NowMs() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Program {
    std::wstring name;
    std::wstring path;
    // The button that ends the program (its "&Ende"); 0: the program ends on WM_CLOSE.
    int endButtonId = 0;
};

struct Run {
    double readyMs = 0;
    SIZE_T peakWorkingSet = 0;
    SIZE_T workingSet = 0;
    SIZE_T privateBytes = 0;
    bool endedByTerminate = false;
    std::wstring failure;  // empty when the run was measured
};

// Orvelle ends at once when it cannot find the download tool; it only looks for the files, so
// empty files of those names in a folder at the front of the PATH let it start.
class PlaceholderDownloadTool {
public:
    PlaceholderDownloadTool() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        folder_ = std::wstring(temp) + L"orvelle_startup_bench_" +
                  std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(folder_.c_str(), nullptr);
        for (int n = 1;; ++n) {
            const std::wstring name = orvelle::runtime::ToWideText(orvelle::core::GetField(
                orvelle::runtime::ToCoreText(orvelle::env::kDownloadToolFiles), n, u";", false));
            if (name.empty()) break;
            files_.push_back(folder_ + name);
            const HANDLE file = CreateFileW(files_.back().c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        }
        const DWORD length = GetEnvironmentVariableW(L"PATH", nullptr, 0);
        std::wstring path(length, L'\0');
        if (length) path.resize(GetEnvironmentVariableW(L"PATH", path.data(), length));
        SetEnvironmentVariableW(L"PATH", (folder_ + L";" + path).c_str());
    }
    ~PlaceholderDownloadTool() {
        for (const auto& file : files_) DeleteFileW(file.c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    PlaceholderDownloadTool(const PlaceholderDownloadTool&) = delete;
    PlaceholderDownloadTool& operator=(const PlaceholderDownloadTool&) = delete;

private:
    std::wstring folder_;
    std::vector<std::wstring> files_;
};

// Orvelle stores its window position when it ends; without the key every run is a first start.
void ForgetOrvelleSettings() {
    RegDeleteTreeW(HKEY_CURRENT_USER, orvelle::settings::SettingsKeyPath().c_str());
}

// The values of Orvelle's settings key (it has no subkeys) as they were before the bench, put back
// when the bench ends.
class SavedOrvelleSettings {
public:
    SavedOrvelleSettings() {
        orvelle::runtime::RegistryKey key;
        if (key.Open(HKEY_CURRENT_USER, orvelle::settings::SettingsKeyPath(), KEY_QUERY_VALUE) !=
            ERROR_SUCCESS)
            return;
        present_ = true;
        DWORD count = 0, longestName = 0, largestData = 0;
        RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                         &longestName, &largestData, nullptr, nullptr);
        for (DWORD i = 0; i < count; ++i) {
            Value value{std::wstring(longestName + 1, L'\0'), 0, std::vector<BYTE>(largestData)};
            DWORD nameLength = longestName + 1, bytes = largestData;
            if (RegEnumValueW(key.Get(), i, value.name.data(), &nameLength, nullptr, &value.type,
                              value.data.data(), &bytes) != ERROR_SUCCESS)
                continue;
            value.name.resize(nameLength);
            value.data.resize(bytes);
            values_.push_back(std::move(value));
        }
    }
    ~SavedOrvelleSettings() {
        ForgetOrvelleSettings();
        orvelle::runtime::RegistryKey key;
        if (!present_ || key.Create(HKEY_CURRENT_USER, orvelle::settings::SettingsKeyPath(),
                                    KEY_SET_VALUE) != ERROR_SUCCESS)
            return;
        for (const Value& value : values_)
            RegSetValueExW(key.Get(), value.name.c_str(), 0, value.type, value.data.data(),
                           static_cast<DWORD>(value.data.size()));
    }
    SavedOrvelleSettings(const SavedOrvelleSettings&) = delete;
    SavedOrvelleSettings& operator=(const SavedOrvelleSettings&) = delete;

private:
    struct Value {
        std::wstring name;
        DWORD type;
        std::vector<BYTE> data;
    };
    bool present_ = false;
    std::vector<Value> values_;
};

struct WindowSearch {
    DWORD processId = 0;
    int controlId = 0;
    HWND found = nullptr;
};

BOOL CALLBACK MatchVisibleTopLevel(HWND window, LPARAM lParam) noexcept {
    auto& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || !IsWindowVisible(window) || GetWindow(window, GW_OWNER))
        return TRUE;
    search.found = window;
    return FALSE;
}

HWND VisibleTopLevelWindow(DWORD processId) {
    WindowSearch search{processId};
    EnumWindows(MatchVisibleTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK MatchControlId(HWND window, LPARAM lParam) noexcept {
    auto& search = *reinterpret_cast<WindowSearch*>(lParam);
    if (GetDlgCtrlID(window) != search.controlId) return TRUE;
    search.found = window;
    return FALSE;
}

// Ends the program as its user would, so it runs its shut-down (Orvelle removes its tray icon
// there; a killed process would leave a dead icon in the tray). TerminateProcess only when it
// does not end in time. The figures are taken before, so the way of ending does not change them.
bool EndProgram(const Program& program, HWND window, HANDLE process) {
    if (program.endButtonId) {
        WindowSearch search{0, program.endButtonId};
        EnumChildWindows(window, MatchControlId, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            PostMessageW(GetParent(search.found), WM_COMMAND,
                         MAKEWPARAM(program.endButtonId, BN_CLICKED),
                         reinterpret_cast<LPARAM>(search.found));
    } else {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process, kEndTimeoutMs) == WAIT_OBJECT_0) return true;
    TerminateProcess(process, 1);
    WaitForSingleObject(process, kEndTimeoutMs);
    return false;
}

// Why a started program never became ready; idle is what WaitForInputIdle returned.
std::wstring NotReady(HANDLE process, DWORD idle) {
    // WaitForInputIdle fails at once for a program that ends or has no message loop; give it
    // time to end, so an early end is reported as such.
    if (WaitForSingleObject(process, idle == WAIT_FAILED ? kEndTimeoutMs : 0) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        return L"ended before its window was shown, exit code " + std::to_wstring(code);
    }
    if (idle == WAIT_FAILED) return L"has no message loop to wait for (WaitForInputIdle failed)";
    return L"was not visible and idle within " +
           std::to_wstring(static_cast<int>(kStartTimeoutMs / 1000)) + L" s";
}

// Ready: the program's window is visible and WaitForInputIdle has returned (the program's thread
// waits for input with nothing left to do, its first paint included). Memory is read right then.
Run StartAndMeasure(const Program& program) {
    Run run;
    ForgetOrvelleSettings();
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION info{};
    std::wstring commandLine = L"\"" + program.path + L"\"";
    const double start = NowMs();
    if (!CreateProcessW(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &info)) {
        run.failure = L"CreateProcess failed, error " + std::to_wstring(GetLastError());
        return run;
    }
    const UniqueKernelHandle process(info.hProcess);
    const UniqueKernelHandle thread(info.hThread);

    const DWORD idle = WaitForInputIdle(process.get(), static_cast<DWORD>(kStartTimeoutMs));
    HWND window = nullptr;
    while (idle == 0 && !(window = VisibleTopLevelWindow(info.dwProcessId))) {
        if (WaitForSingleObject(process.get(), 1) == WAIT_OBJECT_0) break;
        if (NowMs() - start > kStartTimeoutMs) break;
    }
    run.readyMs = NowMs() - start;
    if (!window) {
        run.failure = NotReady(process.get(), idle);
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), kEndTimeoutMs);
        ForgetOrvelleSettings();
        return run;
    }

    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(process.get(), &counters, sizeof(counters))) {
        run.peakWorkingSet = counters.PeakWorkingSetSize;
        run.workingSet = counters.WorkingSetSize;
        run.privateBytes = counters.PagefileUsage;
    }
    run.endedByTerminate = !EndProgram(program, window, process.get());
    ForgetOrvelleSettings();
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Figures {
    std::vector<double> readyMs, peakMiB, workingSetMiB, privateMiB;
    int terminated = 0;
    std::wstring failure;

    void Add(const Run& run) {
        if (!run.failure.empty()) {
            failure = run.failure;
            return;
        }
        readyMs.push_back(run.readyMs);
        peakMiB.push_back(static_cast<double>(run.peakWorkingSet) / kMiB);
        workingSetMiB.push_back(static_cast<double>(run.workingSet) / kMiB);
        privateMiB.push_back(static_cast<double>(run.privateBytes) / kMiB);
        if (run.endedByTerminate) ++terminated;
    }
    double MinReady() const { return *std::min_element(readyMs.begin(), readyMs.end()); }
};

// One row: the three programs' figures, then Orvelle against each yardstick and the control set
// against the bare window; a target applies to Orvelle against the bare window.
void PrintRow(const char* what, double orvelle, double bare, double controls, const char* unit,
              double target) {
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    std::printf("  %-26s %8.1f %-3s %8.1f %-3s %8.1f %-3s %6.2f %6.2f %6.2f", what, orvelle, unit,
                bare, unit, controls, unit, ratio(orvelle, bare), ratio(orvelle, controls),
                ratio(controls, bare));
    if (target > 0)
        std::printf("   <= %.2f %s", target, ratio(orvelle, bare) <= target ? "ok" : "OVER");
    std::printf("\n");
}

// Ten runs to a line, so many runs stay readable.
void PrintRuns(const Program& program, const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i == 0) std::printf("  %-26ls", program.name.c_str());
        else if (i % 10 == 0) std::printf("\n  %-26s", "");
        std::printf(" %5.0f", values[i]);
    }
    std::printf("\n");
}

void PrintExecutableSize(const Program& program) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(program.path.c_str(), GetFileExInfoStandard, &data)) {
        std::printf("  %-16ls size unknown (error %lu)\n", program.name.c_str(), GetLastError());
        return;
    }
    const ULONGLONG bytes = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    std::printf("  %-16ls %9llu bytes (%.1f KiB), limit %llu bytes (1 MiB): %s\n",
                program.name.c_str(), bytes, static_cast<double>(bytes) / 1024.0, kSizeLimit,
                bytes <= kSizeLimit ? "ok" : "OVER");
}

struct Measured {
    const Program* program;
    Figures figures;
};

void PrintReport(const Measured& orvelle, const Measured& bare, const Measured& controls) {
    const Figures &o = orvelle.figures, &b = bare.figures, &c = controls.figures;
    std::printf("\n  %-26s %12s %12s %12s  %-20s target\n", "", "orvelle", "bare", "bare+ctls",
                "o/bare o/ctls ctls/bare");
    PrintRow("ready, median", Median(o.readyMs), Median(b.readyMs), Median(c.readyMs), "ms",
             kTimeTargetRatio);
    PrintRow("ready, fastest", o.MinReady(), b.MinReady(), c.MinReady(), "ms", 0);
    const double peakO = Median(o.peakMiB), peakB = Median(b.peakMiB), peakC = Median(c.peakMiB);
    if (peakO > 0 && peakB > 0) {
        PrintRow("peak working set, median", peakO, peakB, peakC, "MiB", kMemoryTargetRatio);
        PrintRow("working set when ready", Median(o.workingSetMiB), Median(b.workingSetMiB),
                 Median(c.workingSetMiB), "MiB", 0);
        PrintRow("private memory when ready", Median(o.privateMiB), Median(b.privateMiB),
                 Median(c.privateMiB), "MiB", 0);
    } else {
        std::printf("  peak working set: not reported by this system (GetProcessMemoryInfo gave 0)\n");
    }
    std::printf("  beyond the bare program: the control set %+.1f ms, Orvelle's own work %+.1f ms "
                "to be ready;\n  the control set %+.1f MiB, Orvelle's own work %+.1f MiB peak "
                "working set\n",
                Median(c.readyMs) - Median(b.readyMs), Median(o.readyMs) - Median(c.readyMs),
                peakC - peakB, peakO - peakC);
    std::printf("\n  ready per run, ms:\n");
    for (const Measured* measured : {&orvelle, &bare, &controls})
        PrintRuns(*measured->program, measured->figures.readyMs);
    std::printf("\n  executable size:\n");
    PrintExecutableSize(*orvelle.program);
    for (const Measured* measured : {&orvelle, &bare, &controls})
        if (measured->figures.terminated)
            std::printf("  note: %d run(s) of %ls did not end when asked and were terminated\n",
                        measured->figures.terminated, measured->program->name.c_str());
}

bool ParseArguments(int argc, wchar_t** argv, int& runs, std::vector<std::wstring>& paths) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument == L"--runs" && i + 1 < argc) {
            runs = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
            if (runs < 1) return false;
        } else if (argument.starts_with(L"-")) {
            return false;
        } else {
            paths.push_back(argument);
        }
    }
    return paths.size() <= 3;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int runs = kDefaultRuns;
    std::vector<std::wstring> paths;
    if (!ParseArguments(argc, argv, runs, paths)) {
        std::printf("usage: startup_bench [--runs N] [orvelle.exe [bare_window.exe "
                    "[bare_window_controls.exe]]]\n");
        return 2;
    }
    const std::wstring own = orvelle::env::AppFolder();
    Program orvelle{L"orvelle.exe", paths.size() > 0 ? paths[0] : own + L"..\\orvelle.exe",
                    orvelle::app::Btn(orvelle::app::kBtnEnd)};
    Program bare{L"bare_window.exe", paths.size() > 1 ? paths[1] : own + L"bare_window.exe"};
    Program controls{L"bare_window_controls.exe",
                     paths.size() > 2 ? paths[2] : own + L"bare_window_controls.exe"};

    const PlaceholderDownloadTool downloadTool;
    const SavedOrvelleSettings savedSettings;
    std::printf("Start-up of orvelle.exe against bare_window.exe (bare) and bare_window_controls.exe\n"
                "(bare+ctls: the bare program with Orvelle's main-window controls created plainly):\n"
                "%d runs each, taken in turns, after one warm-up start of each. Ready = from\n"
                "CreateProcess until the window is visible and WaitForInputIdle has returned; memory\n"
                "read at that moment. Under Wine the working set is the resident memory of the\n"
                "program's Wine process (Linux VmHWM, VmRSS), Wine's own libraries included; private\n"
                "memory is its anonymous part (RssAnon + VmSwap), what Windows calls PagefileUsage.\n",
                runs);

    Measured measured[] = {{&orvelle, {}}, {&bare, {}}, {&controls, {}}};
    for (Measured& m : measured) StartAndMeasure(*m.program);
    const auto failed = [&] {
        for (const Measured& m : measured)
            if (!m.figures.failure.empty()) return true;
        return false;
    };
    for (int i = 0; i < runs && !failed(); ++i)
        for (Measured& m : measured) m.figures.Add(StartAndMeasure(*m.program));
    for (const Measured& m : measured) {
        if (!m.figures.failure.empty()) {
            std::printf("%ls (%ls) could not be measured: %ls\n", m.program->name.c_str(),
                        m.program->path.c_str(), m.figures.failure.c_str());
            return 1;
        }
    }
    PrintReport(measured[0], measured[1], measured[2]);
    return 0;
}
