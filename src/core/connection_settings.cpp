/*
 * Names the stored keys of the proxy and login values and reads all of them through a reader the
 * caller supplies, unscrambling the password. TrimBlanks strips only spaces, not TABs, from the
 * two ends of a typed value.
 */
#include "core/connection_settings.h"

#include "core/scrambler.h"

namespace orvelle::core {
namespace {

std::u16string Key(std::u16string_view name, int index) {
    std::u16string key(name);
    // The row is appended as a single digit character, so only indexes 0 to 9 give a digit: row 1
    // gives "ProxyName1".
    key += static_cast<char16_t>(u'0' + index);
    return key;
}

}  // namespace

std::u16string ProxyNameKey(int row) { return Key(u"ProxyName", row); }
std::u16string ProxyPortKey(int row) { return Key(u"ProxyPort", row); }
std::u16string LoginNameKey() { return Key(u"LoginName", kLoginRow); }
std::u16string PasswordKey() { return Key(u"LoginPW", kLoginRow); }

ConnectionSettings ReadConnectionSettings(const StoredValueReader& read) {
    ConnectionSettings settings;
    // Only the HTTP and FTP rows have proxy values; the login row's keys are read separately
    // below.
    for (int row = kHttpRow; row <= kFtpRow; ++row) {
        settings.proxyName[row] = read(ProxyNameKey(row), u"");
        settings.proxyPort[row] = read(ProxyPortKey(row), u"");
    }
    settings.loginName = read(LoginNameKey(), u"");
    settings.password = UnscrambleText(read(PasswordKey(), u""));
    return settings;
}

std::u16string TrimBlanks(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    return std::u16string(text.substr(first, text.find_last_not_of(u' ') - first + 1));
}

}  // namespace orvelle::core
