#pragma once
// The six stored connection values: host and port of the HTTP (row 0) and FTP (row 1) proxy,
// and the login (row 2). A row's keys are the value's key name followed by the row index
// ("ProxyName1").
#include <functional>
#include <string>
#include <string_view>

namespace orvelle::core {

inline constexpr int kHttpRow = 0;
inline constexpr int kFtpRow = 1;
inline constexpr int kLoginRow = 2;

struct ConnectionSettings {
    std::u16string proxyName[2];
    std::u16string proxyPort[2];  // as stored; the field shows StoredPortDisplayText of it
    std::u16string loginName;
    std::u16string password;  // plain; stored scrambled
};

std::u16string ProxyNameKey(int row);
std::u16string ProxyPortKey(int row);
std::u16string LoginNameKey();
std::u16string PasswordKey();

// A stored value by key, the default when none is stored.
using StoredValueReader = std::function<std::u16string(std::u16string_view key, std::u16string_view fallback)>;
// The six values as stored, the password unscrambled.
ConnectionSettings ReadConnectionSettings(const StoredValueReader& read);

// Blanks only: a host or login name is stored without the spaces typed around it.
std::u16string TrimBlanks(std::u16string_view text);

}  // namespace orvelle::core
