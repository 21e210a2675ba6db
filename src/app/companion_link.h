#pragma once
// Orvelle's side of the messages to its companion orvelle-abgleich.exe (see
// core/companion_messages.h). Only when the companion lies beside orvelle.exe: it is started at
// Orvelle's start unless it runs, asked to check an entry now, told when the user opened an entry,
// and what it reports is kept here for the list's marks and the status bar. Orvelle's window never
// waits for it: a request is only handed over, and a companion not yet running gets it once it
// has announced itself.
#include "core/companion_messages.h"

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvelle::app {

class CompanionLink {
public:
    // A link when the companion lies in the folder (ending in "\"), else none.
    static std::unique_ptr<CompanionLink> Beside(HWND window, const std::wstring& folder);
    CompanionLink(HWND window, std::wstring companionPath);

    // At Orvelle's start: greets a running companion, else starts it in the background.
    void Start();
    // "Manueller Abgleich" on the address.
    void RequestCheck(const std::u16string& address);
    // The user opened the address from the list: its mark goes at once, and the companion is told.
    void Seen(const std::u16string& address);

    // WM_COPYDATA to Orvelle's window: true when it was the companion's status, now kept.
    bool OnCopyData(HWND sender, const COPYDATASTRUCT& data);
    // Posted to Orvelle's window when requests wait for a companion that has just announced itself.
    static UINT HandOverMessage() { return WM_APP + 7; }
    void HandOverWaiting();
    // Once a second: false when the companion has ended since, and with it every mark and text.
    bool StillThere();

    bool Connected() const { return companion_ != nullptr; }
    // What the companion reported of the address; none when nothing (or it is not running).
    const core::companion::EntryStatus* StatusOf(const std::u16string& address) const;

private:
    // True when the request reached the companion's background instance.
    bool Send(HWND to, const core::companion::Request& request) const;
    void Ask(const core::companion::Request& request);
    bool FindRunning();
    void StartProcess();

    HWND window_;
    std::wstring path_;
    HWND companion_ = nullptr;
    std::unordered_map<std::u16string, core::companion::EntryStatus> status_;
    std::vector<core::companion::Request> waiting_;  // for a companion that is starting
    ULONGLONG lastStart_ = 0;
};

}  // namespace orvelle::app
