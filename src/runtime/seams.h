#pragma once
// The few places where the program meets the user or the outside world in a way a test must not
// trigger for real: modal message boxes, the beep, shell opens, the screen size and the clock.
// Production code reaches them through CurrentSeams(); tests install a recorder.
#include <windows.h>

#include <string>

namespace orvelle::runtime {

class Seams {
public:
    virtual ~Seams() = default;
    // MessageBoxW: returns the button pressed (IDOK, IDYES, ...).
    virtual int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& title,
                            UINT flags) = 0;
    // MessageBeep.
    virtual void Beep(UINT type) = 0;
    // ShellExecuteW with no parameters and no working directory; the result is not reported.
    virtual void OpenWithShell(HWND owner, const std::wstring& verb, const std::wstring& target,
                              int showMode) = 0;
    // Size of the primary display in pixels.
    virtual SIZE ScreenSizePixels() = 0;
    // Local time of day in seconds since midnight, with the fraction.
    virtual double SecondsSinceMidnight() = 0;
};

// The seams in force: the production ones unless a test installed others.
Seams& CurrentSeams();
// Installs replacement seams (nullptr brings back the production ones); returns the previous.
Seams* InstallSeams(Seams* seams);

}  // namespace orvelle::runtime
