/*
 * Reads and writes the alarm settings, one registry value each, under a key of HKEY_CURRENT_USER.
 * Every read goes through ReadRaw, which turns away a value of an unwanted type or over a
 * megabyte. Small readers build numbers, texts, text lists and flags on top of it, and whatever is
 * missing or out of range keeps the default that AlarmSettings starts with. Saving writes every
 * value and goes on after a failure, so its result says only whether all of them succeeded. The
 * password is stored only as a blob from ProtectSecret and read back through UnprotectSecret.
 */
#include "abgleich/alarm_settings.h"

#include "abgleich/protected_secret.h"
#include "check/mail_address.h"
#include "product.h"
#include "runtime/registry_key.h"
#include "runtime/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace orvelle::abgleich {
namespace {

constexpr wchar_t kServer[] = L"SmtpServer";
constexpr wchar_t kPort[] = L"SmtpPort";
constexpr wchar_t kEncryption[] = L"SmtpEncryption";
constexpr wchar_t kUserName[] = L"SmtpUser";
constexpr wchar_t kPassword[] = L"SmtpPassword";
constexpr wchar_t kSender[] = L"MailFrom";
constexpr wchar_t kRecipients[] = L"MailTo";
constexpr wchar_t kPushAddresses[] = L"PushAddresses";
constexpr wchar_t kPushFormat[] = L"PushFormat";
constexpr wchar_t kOnChange[] = L"AlarmOnChange";
constexpr wchar_t kOnUnreachable[] = L"AlarmOnUnreachable";
constexpr wchar_t kOnReachableAgain[] = L"AlarmOnReachableAgain";
// Far above anything typed into the window; a larger value is damage and reads as its default.
constexpr DWORD kMaxValueBytes = 1024 * 1024;

// The value's bytes when it is of one of the wanted types and of a sane size.
std::optional<std::vector<BYTE>> ReadRaw(const runtime::RegistryKey& key, const wchar_t* name,
                                         std::initializer_list<DWORD> wantedTypes) {
    // The type is tested twice, once against the size query and again against the read, since the
    // value can be replaced in between.
    const auto wanted = [&wantedTypes](DWORD type) {
        return std::find(wantedTypes.begin(), wantedTypes.end(), type) != wantedTypes.end();
    };
    DWORD type = 0, bytes = 0;
    // The buffer is sized from this query. A value that grows before the read makes
    // RegQueryValueExW fail with ERROR_MORE_DATA, so it reads as missing instead of being cut
    // short.
    if (key.QueryValueInfo(name, type, bytes) != ERROR_SUCCESS || !wanted(type) || bytes > kMaxValueBytes)
        return std::nullopt;
    std::vector<BYTE> data(bytes);
    DWORD read = bytes;
    if (RegQueryValueExW(key.Get(), name, nullptr, &type, data.data(), &read) != ERROR_SUCCESS || !wanted(type))
        return std::nullopt;
    // The size actually read can only shrink the vector here, never grow it.
    data.resize(std::min(read, bytes));
    return data;
}

std::wstring WideTextOf(const std::vector<BYTE>& data) {
    // An odd byte count loses its last byte in the division: 7 bytes give 3 characters.
    return std::wstring(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
}

std::optional<DWORD> ReadNumber(const runtime::RegistryKey& key, const wchar_t* name) {
    const auto data = ReadRaw(key, name, {REG_DWORD});
    // A REG_DWORD whose data is not exactly four bytes counts as missing.
    if (!data || data->size() != sizeof(DWORD)) return std::nullopt;
    DWORD value = 0;
    memcpy(&value, data->data(), sizeof(value));
    return value;
}

// Up to the first zero; an expandable text stays as it was typed.
std::wstring ReadText(const runtime::RegistryKey& key, const wchar_t* name) {
    const auto data = ReadRaw(key, name, {REG_SZ, REG_EXPAND_SZ});
    if (!data) return {};
    std::wstring text = WideTextOf(*data);
    // With no zero, find returns npos and the min keeps the whole text. L"abc\0" in 8 bytes gives
    // "abc".
    text.resize(std::min(text.find(L'\0'), text.size()));
    return text;
}

// A REG_MULTI_SZ's strings, empty ones left out; an unterminated last string still counts.
std::vector<std::wstring> ReadTextList(const runtime::RegistryKey& key, const wchar_t* name) {
    const auto data = ReadRaw(key, name, {REG_MULTI_SZ});
    std::vector<std::wstring> list;
    if (!data) return list;
    const std::wstring all = WideTextOf(*data);
    // Each pass cuts at the next zero, or at the end when the last string has none. L"a\0\0b"
    // gives "a", skips the empty piece, then gives "b".
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = std::min(all.find(L'\0', start), all.size());
        if (end > start) list.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

bool ReadFlag(const runtime::RegistryKey& key, const wchar_t* name, bool fallback) {
    const auto value = ReadNumber(key, name);
    // Only 0 and 1 count; a stored 2 reads as the fallback.
    return value && *value <= 1 ? *value == 1 : fallback;
}

std::wstring JoinRecipients(const std::vector<std::wstring>& recipients) {
    std::wstring text;
    // Recipients are stored as one text joined by "; ", and loading splits it again through
    // check::SplitMailAddresses.
    for (const std::wstring& recipient : recipients) text += (text.empty() ? L"" : L"; ") + recipient;
    return text;
}

LONG WriteRaw(const runtime::RegistryKey& key, const wchar_t* name, DWORD type, const void* data, std::size_t bytes) {
    return RegSetValueExW(key.Get(), name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(bytes));
}

LONG WriteNumber(const runtime::RegistryKey& key, const wchar_t* name, DWORD value) {
    return WriteRaw(key, name, REG_DWORD, &value, sizeof(value));
}

LONG WriteTextList(const runtime::RegistryKey& key, const wchar_t* name, const std::vector<std::wstring>& list) {
    std::wstring all;
    // Every string gets its zero and the list one more: {"a", "b"} becomes "a\0b\0\0", and an
    // empty list becomes a single zero.
    for (const std::wstring& one : list) all += one + L'\0';
    all += L'\0';
    return WriteRaw(key, name, REG_MULTI_SZ, all.data(), all.size() * sizeof(wchar_t));
}

}  // namespace

std::wstring AlarmSettingsKeyPath() {
    return std::wstring(L"Software\\") + product::kMaker + L"\\" + product::kSettingsSection + L"\\Abgleich";
}

AlarmSettings LoadAlarmSettings() {
    AlarmSettings settings;
    runtime::RegistryKey key;
    // With no key yet, for example before the first save, every field keeps its default.
    if (key.Open(HKEY_CURRENT_USER, AlarmSettingsKeyPath(), KEY_READ) != ERROR_SUCCESS) return settings;
    MailSettings& mail = settings.mail;
    mail.server = ReadText(key, kServer);
    // Port 0 or anything above 65535 leaves the default 587.
    if (const auto port = ReadNumber(key, kPort); port && *port >= 1 && *port <= 65535) mail.port = *port;
    // Only 0 to 2 map onto MailEncryption; any other number keeps StartTls.
    if (const auto encryption = ReadNumber(key, kEncryption); encryption && *encryption <= 2)
        mail.encryption = static_cast<MailEncryption>(*encryption);
    mail.userName = ReadText(key, kUserName);
    // A blob that does not open (another user's, another machine's, damaged) reads as no password.
    if (const auto blob = ReadRaw(key, kPassword, {REG_BINARY})) {
        const std::vector<unsigned char> bytes(blob->begin(), blob->end());
        // A blob that fails to open leaves the password empty. SendMail then refuses to send when
        // a user name is set.
        if (const UnprotectedSecret secret = UnprotectSecret(bytes); secret.ok) mail.password = secret.secret;
    }
    mail.sender = ReadText(key, kSender);
    for (const std::u16string& recipient : check::SplitMailAddresses(runtime::ToCoreText(ReadText(key, kRecipients))))
        mail.recipients.push_back(runtime::ToWideText(recipient));
    settings.push.addresses = ReadTextList(key, kPushAddresses);
    // Only 0 and 1 map onto check::PushFormat; any other number keeps Text.
    if (const auto format = ReadNumber(key, kPushFormat); format && *format <= 1)
        settings.push.format = static_cast<check::PushFormat>(*format);
    // Each kind of alarm goes out unless its flag says 0.
    settings.channels.changes = ReadFlag(key, kOnChange, true);
    settings.channels.unreachable = ReadFlag(key, kOnUnreachable, true);
    settings.channels.reachableAgain = ReadFlag(key, kOnReachableAgain, true);
    return settings;
}

bool SaveAlarmSettings(const AlarmSettings& settings) {
    runtime::RegistryKey key;
    // Create opens the key, or makes it first when it does not exist.
    if (key.Create(HKEY_CURRENT_USER, AlarmSettingsKeyPath(), KEY_READ | KEY_WRITE) != ERROR_SUCCESS) return false;
    const MailSettings& mail = settings.mail;
    bool ok = true;
    // Records the first failure but never stops, so every later value is still attempted.
    const auto check = [&ok](LONG result) { ok = ok && result == ERROR_SUCCESS; };
    check(key.SetStringValue(kServer, mail.server));
    check(WriteNumber(key, kPort, mail.port));
    check(WriteNumber(key, kEncryption, static_cast<DWORD>(mail.encryption)));
    check(key.SetStringValue(kUserName, mail.userName));
    // An empty password removes the stored blob. A blob that was already absent counts as success.
    if (mail.password.empty()) {
        const LONG result = key.DeleteValue(kPassword);
        check(result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result);
    } else {
        // Never the clear text: when DPAPI fails the old blob stays and the caller hears of it.
        const std::vector<unsigned char> blob = ProtectSecret(mail.password);
        // An empty blob means protection failed: the error is recorded and the old blob is left
        // untouched.
        check(blob.empty() ? ERROR_ENCRYPTION_FAILED : WriteRaw(key, kPassword, REG_BINARY, blob.data(), blob.size()));
    }
    check(key.SetStringValue(kSender, mail.sender));
    check(key.SetStringValue(kRecipients, JoinRecipients(mail.recipients)));
    check(WriteTextList(key, kPushAddresses, settings.push.addresses));
    check(WriteNumber(key, kPushFormat, static_cast<DWORD>(settings.push.format)));
    check(WriteNumber(key, kOnChange, settings.channels.changes));
    check(WriteNumber(key, kOnUnreachable, settings.channels.unreachable));
    check(WriteNumber(key, kOnReachableAgain, settings.channels.reachableAgain));
    return ok;
}

}  // namespace orvelle::abgleich
