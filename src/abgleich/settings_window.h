#pragma once
// The companion's settings window: where alarms go by e-mail and push, which alarms go there,
// the start with Windows and where the report lies. It shows the stored values (alarm_settings.h),
// checks the texts before it stores them (check/alarm_settings_input.h) and stores them on OK.
// The two test buttons send on a thread of their own and show the outcome in the window, which
// stays usable meanwhile.
#include "abgleich/alarm_settings.h"
#include "abgleich/test_mail.h"
#include "runtime/handles.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace orvelle::abgleich {

// Sends a test e-mail with the settings and says how it went (German); called off the window's
// thread. The tests put in their own, to see what the button hands over.
using SendTestMail = std::function<std::wstring(const MailSettings&)>;

class SettingsWindow {
public:
    explicit SettingsWindow(SendTestMail sendTestMail = SendTestMailNow);
    ~SettingsWindow();
    SettingsWindow(const SettingsWindow&) = delete;
    SettingsWindow& operator=(const SettingsWindow&) = delete;

    // Creates the window with the stored settings and shows it with the mode; false when it
    // could not be created.
    bool Create(HINSTANCE instance, int showMode);
    // Null once the window is closed.
    HWND Handle() const { return window_; }
    // Called once the window closed (OK, Abbrechen, the close box).
    std::function<void()> onClosed;

    static constexpr wchar_t kClassName[] = L"OrvelleAbgleichEinstellungen";
    static constexpr wchar_t kTitle[] = L"Orvelle-Abgleich – Einstellungen";

private:
    struct TestLink;
    static void PostOutcome(TestLink& link, int box, std::wstring outcome);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls(HINSTANCE instance);
    void ShowSettings(const AlarmSettings& settings);
    AlarmSettings SettingsShown() const;
    void OnCommand(int id, int code);
    void OnEncryptionChosen();
    bool CheckTexts(bool forMailTest);
    void Accept();
    void StartMailTest();
    void StartPushTest();
    void OpenReportFolder();
    void DisableKeepingFocus(int id);
    HWND Control(int id) const { return GetDlgItem(window_, id); }
    std::wstring Text(int id) const;
    void SetText(int id, const std::wstring& text) const;

    SendTestMail sendTestMail_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    runtime::UniqueFont font_;
    runtime::UniqueFont boldFont_;
    std::shared_ptr<TestLink> tests_;  // shared with the test threads, which may outlive the window
    int lastEncryption_ = 1;
};

}  // namespace orvelle::abgleich
