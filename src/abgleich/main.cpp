// Orvelle-Abgleich: checks the pages of Orvelle's watch list, compares them with what the user
// last saw, and raises the alarm each entry asks for.
#include "abgleich/background_mode.h"
#include "abgleich/one_shot_mode.h"
#include "abgleich/settings_mode.h"
#include "abgleich/test_mail.h"
#include "runtime/wide_text.h"
#include "check/run_mode.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// The command line's arguments after the program's own name, as UTF-16 text for ParseRunMode.
std::vector<std::u16string> Arguments() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::u16string> list;
    for (int i = 1; i < count; ++i) list.push_back(orvelle::runtime::ToCoreText(arguments[i]));
    // CommandLineToArgvW allocates the whole array as one block, freed here once the strings are
    // copied.
    LocalFree(arguments);
    return list;
}

}  // namespace

// Picks the run mode from the arguments and returns that mode's exit code; COM stays initialized
// on this thread for the whole run.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The shell opens (report, browser) want COM on the calling thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int exitCode = 0;
    switch (orvelle::check::ParseRunMode(Arguments())) {
    case orvelle::check::RunMode::Background: exitCode = orvelle::abgleich::RunInBackground(instance); break;
    // The second argument chooses the entries: false checks only the due ones (/EINMAL), true
    // checks all of them at once (/JETZT).
    case orvelle::check::RunMode::DueOnce: exitCode = orvelle::abgleich::RunOnce(instance, false); break;
    case orvelle::check::RunMode::AllNow: exitCode = orvelle::abgleich::RunOnce(instance, true); break;
    case orvelle::check::RunMode::Settings:
        // The settings window gets the test-mail sender passed in as a function.
        exitCode = orvelle::abgleich::RunSettingsWindow(instance, orvelle::abgleich::SendTestMailNow);
        break;
    case orvelle::check::RunMode::Unknown:
        MessageBoxW(nullptr,
                    L"Aufruf: orvelle-abgleich.exe [/EINMAL | /JETZT | /EINSTELLUNGEN]\n\n"
                    L"ohne Angabe: bleibt im Infobereich der Taskleiste und prüft jede Minute, was fällig ist\n"
                    L"/EINMAL: prüft alle fälligen Einträge und endet\n"
                    L"/JETZT: prüft alle Einträge sofort und endet\n"
                    L"/EINSTELLUNGEN: öffnet die Einstellungen (E-Mail, Push, Start mit Windows)",
                    L"Orvelle-Abgleich", MB_OK | MB_ICONINFORMATION);
        // An unknown argument ends with 1 after the usage text.
        exitCode = 1;
        break;
    }
    // Paired with the CoInitializeEx call at the start; each case breaks out of the switch to
    // reach it.
    CoUninitialize();
    return exitCode;
}
