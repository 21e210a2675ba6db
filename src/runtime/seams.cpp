/*
 * Forwards each seam to the Windows call it stands for, through one ProductionSeams object that
 * CurrentSeams returns until InstallSeams points elsewhere. Only a single pointer is kept, so a
 * test brings back the earlier seams by installing the one it got back.
 */
#include "runtime/seams.h"

#include "runtime/open_with_shell.h"

#include <shellapi.h>

namespace orvelle::runtime {
namespace {

class ProductionSeams final : public Seams {
public:
    int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& title,
                    UINT flags) override {
        return MessageBoxW(owner, text.c_str(), title.c_str(), flags);
    }
    void Beep(UINT type) override { MessageBeep(type); }
    void OpenWithShell(HWND owner, const std::wstring& verb, const std::wstring& target,
                      int showMode) override {
        // The call is qualified so that it reaches the free function, not this member of the same
        // name.
        runtime::OpenWithShell(owner, verb.c_str(), target, showMode);
    }
    SIZE ScreenSizePixels() override {
        return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    double SecondsSinceMidnight() override {
        SYSTEMTIME t;
        GetLocalTime(&t);
        // GetLocalTime only has milliseconds; the performance counter adds the finer fraction
        // so that two scrambles within one millisecond still draw different keys.
        LARGE_INTEGER counter, frequency;
        QueryPerformanceCounter(&counter);
        QueryPerformanceFrequency(&frequency);
        // Counter ticks modulo about one millisecond's worth, divided by the frequency: at
        // 10,000,000 ticks a second the modulus is 10,001 and sub stays below about 0.001 s. A
        // zero frequency adds nothing.
        const double sub = frequency.QuadPart
            ? static_cast<double>(counter.QuadPart % (frequency.QuadPart / 1000 + 1)) /
                  static_cast<double>(frequency.QuadPart)
            : 0.0;
        return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0 + sub;
    }
};

ProductionSeams g_production;
Seams* g_current = &g_production;

}  // namespace

Seams& CurrentSeams() { return *g_current; }

Seams* InstallSeams(Seams* seams) {
    Seams* previous = g_current;
    // nullptr puts the production seams back, so g_current is never null.
    g_current = seams ? seams : &g_production;
    return previous;
}

}  // namespace orvelle::runtime
