#pragma once
// Where the alarms go besides the icon's notifications: e-mail through an SMTP server and HTTP
// POSTs to push addresses, and which alarms go there. Kept under the companion's own key
// HKCU\Software\Tamsel Software\Orvelle\Abgleich, one value each; the SMTP password only as a
// DPAPI blob of the current user (protected_secret.h). A value that is missing, of another type
// or out of range reads as its default, so a damaged key never stops the companion.
#include "check/push_message.h"

#include <string>
#include <vector>

namespace orvelle::abgleich {

enum class MailEncryption { None = 0, StartTls = 1, Tls = 2 };

inline constexpr unsigned kStartTlsPort = 587;
inline constexpr unsigned kTlsPort = 465;

struct MailSettings {
    std::wstring server;
    unsigned port = kStartTlsPort;
    MailEncryption encryption = MailEncryption::StartTls;
    std::wstring userName;
    std::wstring password;
    std::wstring sender;
    std::vector<std::wstring> recipients;
    bool operator==(const MailSettings&) const = default;
};

struct PushSettings {
    std::vector<std::wstring> addresses;  // http or https, each gets every alarm as a POST
    check::PushFormat format = check::PushFormat::Text;
    bool operator==(const PushSettings&) const = default;
};

// Which alarms go out by e-mail and push; the icon's notifications show every one regardless.
struct AlarmChannels {
    bool changes = true;         // a change at the entry's threshold
    bool unreachable = true;     // "nicht erreichbar"
    bool reachableAgain = true;  // "wieder erreichbar"
    bool operator==(const AlarmChannels&) const = default;
};

struct AlarmSettings {
    MailSettings mail;
    PushSettings push;
    AlarmChannels channels;
    bool operator==(const AlarmSettings&) const = default;
};

// "Software\Tamsel Software\Orvelle\Abgleich" below HKEY_CURRENT_USER.
std::wstring AlarmSettingsKeyPath();
AlarmSettings LoadAlarmSettings();
// False when the key or a value could not be written (or the password not protected); what was
// stored before then stays in place value by value.
bool SaveAlarmSettings(const AlarmSettings& settings);

}  // namespace orvelle::abgleich
