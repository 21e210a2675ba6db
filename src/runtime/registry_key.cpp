/*
 * Wraps one registry key handle with single ownership. A move passes the handle on and leaves the
 * source empty, and Close, the destructor, Open and Create each release a held key first. Queries
 * and writes pass the handle straight to the registry calls and return their result code. String
 * reads go through ReadStringInto, which sizes, reads, checks the type and cuts at the first zero.
 * The two QueryStringValue overloads differ in where the text lands on failure.
 */
#include "runtime/registry_key.h"

#include <utility>
#include <vector>

namespace orvelle::runtime {

RegistryKey::~RegistryKey() { Close(); }

RegistryKey::RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        Close();
        // The self check keeps a self-move from closing its own key; otherwise the key held before
        // is released before the other's is taken.
        key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
}

LONG RegistryKey::Open(HKEY parent, const std::wstring& path, REGSAM access) noexcept {
    Close();
    HKEY opened = nullptr;
    const LONG result = RegOpenKeyExW(parent, path.c_str(), 0, access, &opened);
    // Close has already emptied key_, so it is set only on success and a failure leaves no key.
    if (result == ERROR_SUCCESS) key_ = opened;
    return result;
}

LONG RegistryKey::Create(HKEY parent, const std::wstring& path, REGSAM access) noexcept {
    Close();
    HKEY created = nullptr;
    const LONG result = RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        access, nullptr, &created, nullptr);
    if (result == ERROR_SUCCESS) key_ = created;
    return result;
}

void RegistryKey::Close() noexcept {
    // key_ is emptied before RegCloseKey, so a second Close, or the destructor after one, does
    // nothing.
    if (key_) RegCloseKey(std::exchange(key_, nullptr));
}

LONG RegistryKey::QueryValueInfo(const std::wstring& name, DWORD& type,
                                 DWORD& bytes) const noexcept {
    DWORD queriedType = 0;
    DWORD queriedBytes = 0;
    const LONG result =
        RegQueryValueExW(key_, name.c_str(), nullptr, &queriedType, nullptr, &queriedBytes);
    if (result == ERROR_SUCCESS) {
        type = queriedType;
        bytes = queriedBytes;
    }
    return result;
}

LONG RegistryKey::QueryMaxValueDataSize(DWORD& bytes) const noexcept {
    DWORD largest = 0;
    const LONG result = RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, &largest, nullptr, nullptr);
    if (result == ERROR_SUCCESS) bytes = largest;
    return result;
}

namespace {

// Reads a string value into a buffer of 16-bit units, sized from bytes (asked first when 0) and
// grown while the value is larger; the text ends at its first zero. One spare unit beyond the
// data: a value stored without its terminating zero still ends in one. The loop covers a value
// that grows between the size query and the read.
template <typename Text>
LONG ReadStringInto(HKEY key, const std::wstring& name, Text& buffer, DWORD bytes) {
    DWORD type = 0;
    if (bytes == 0) {
        const LONG sized = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes);
        if (sized != ERROR_SUCCESS) return sized;
    }
    LONG result = ERROR_MORE_DATA;
    while (result == ERROR_MORE_DATA) {
        // The data's units are rounded up, plus spare: 10 bytes give 7 units, of which 12 bytes
        // are offered to the read and one unit stays beyond.
        buffer.resize(bytes / sizeof(wchar_t) + 2);
        DWORD capacity = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
        result = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(buffer.data()), &capacity);
        // On ERROR_MORE_DATA, capacity holds the size the value needs, so the next round resizes
        // to it.
        bytes = capacity;
    }
    if (result != ERROR_SUCCESS) return result;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_UNSUPPORTED_TYPE;
    const std::size_t characters = bytes / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < characters && buffer[length] != 0) ++length;
    buffer.resize(length);
    return ERROR_SUCCESS;
}

}  // namespace

LONG RegistryKey::QueryStringValue(const std::wstring& name, std::wstring& text,
                                   DWORD initialBytes) const {
    std::wstring buffer;
    const LONG result = ReadStringInto(key_, name, buffer, initialBytes);
    // The read goes into a local buffer, so text is assigned only on success.
    if (result == ERROR_SUCCESS) text = std::move(buffer);
    return result;
}

LONG RegistryKey::QueryStringValue(const std::wstring& name, std::u16string& text) const {
    const LONG result = ReadStringInto(key_, name, text, 0);
    // Reading in place may leave partial data in text; clearing it makes every failure give an
    // empty text.
    if (result != ERROR_SUCCESS) text.clear();
    return result;
}

LONG RegistryKey::SetStringValue(const std::wstring& name, const std::wstring& text) const noexcept {
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          bytes);
}

LONG RegistryKey::SetStringValue(const std::wstring& name, const wchar_t* text,
                                 size_t length) const noexcept {
    // length + 1 units are read from text, so the zero after them is written as the value's
    // terminator.
    const DWORD bytes = static_cast<DWORD>((length + 1) * sizeof(wchar_t));
    return RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
}

LONG RegistryKey::DeleteValue(const std::wstring& name) const noexcept {
    return RegDeleteValueW(key_, name.c_str());
}

}  // namespace orvelle::runtime
