#pragma once
// The controls of the companion's settings window, as a table: kind, id, text and place in
// pixels at 96 dpi (the window scales them to the screen's dpi).
#include <windows.h>

#include <span>

namespace orvelle::abgleich {

// Control ids; tests find the controls by them.
enum SettingsControl : int {
    kSmtpServer = 1001,
    kSmtpPort,
    kEncryption,
    kUserName,
    kPassword,
    kSender,
    kRecipients,
    kSendTestMail,
    kMailOutcome,
    kPushAddresses,
    kPushFormat,
    kSendTestPush,
    kPushOutcome,
    kAlarmOnChange,
    kAlarmOnUnreachable,
    kAlarmOnReachableAgain,
    kStartWithWindows,
    kReportPath,
    kOpenFolder,
    kNoId = -1,
};

enum class ControlKind { Group, Label, Hint, Edit, PasswordEdit, ReadOnlyEdit, LinesEdit, OutcomeBox, DropDown, CheckBox, Button, DefaultButton };

struct SettingsControlPlace {
    ControlKind kind;
    int id;
    const wchar_t* text;
    int x, y, width, height;
};

std::span<const SettingsControlPlace> SettingsLayout();
// The client area the table fills, at 96 dpi.
SIZE SettingsClientSize();

}  // namespace orvelle::abgleich
