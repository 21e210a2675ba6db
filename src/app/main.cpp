// Orvelle: a tray tool that keeps a watch list of web addresses.
#include "app/command_line.h"
#include "app/form1.h"
#include "app/single_instance.h"
#include "runtime/boundary_failure.h"
#include "runtime/handles.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring arguments = orvelle::app::CommandLineArguments(GetCommandLineW());
    // Before anything else, the download-tool check included: a second start only hands over.
    orvelle::app::SingleInstance instance;
    if (!instance.Claim()) {
        orvelle::app::HandOverToFirstInstance(arguments);
        return 0;
    }

    // OLE for dropping links on the watch list; the common controls for list, tabs, status bar.
    // Without OLE the program still runs; only drops are not taken.
    const orvelle::runtime::OleSession ole;
    if (!ole.Succeeded()) orvelle::runtime::ReportStartupFailure(L"OleInitialize", ole.Result());
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);

    int exitCode = 0;
    {
        orvelle::app::Form1 form1(arguments, &instance);
        if (form1.Load()) {
            // The loop ends when no form of the program remains loaded.
            MSG msg;
            while (orvelle::runtime::Form::LoadedCount() > 0 && GetMessageW(&msg, nullptr, 0, 0) > 0) {
                if (orvelle::runtime::Form::PreTranslate(msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        } else {
            exitCode = 1;
        }
    }
    return exitCode;
}
