#pragma once
// An owning registry key. Every operation returns the LONG result of the Windows call
// (ERROR_SUCCESS or an error code) and says what becomes of its out-value on failure.
#include <windows.h>

#include <string>

namespace orvelle::runtime {

class RegistryKey {
public:
    RegistryKey() noexcept = default;
    ~RegistryKey();
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens path below parent. Any key held before is closed first; on failure none is held.
    LONG Open(HKEY parent, const std::wstring& path, REGSAM access) noexcept;
    // Opens path below parent, creating the missing keys of the path (RegCreateKeyExW).
    // Any key held before is closed first; on failure none is held.
    LONG Create(HKEY parent, const std::wstring& path, REGSAM access) noexcept;
    void Close() noexcept;
    HKEY Get() const noexcept { return key_; }
    explicit operator bool() const noexcept { return key_ != nullptr; }

    // Type and byte size of a value without fetching its data. On failure both stay unchanged.
    LONG QueryValueInfo(const std::wstring& name, DWORD& type, DWORD& bytes) const noexcept;
    // Byte size of the largest value data in the key. On failure bytes stays unchanged.
    LONG QueryMaxValueDataSize(DWORD& bytes) const noexcept;
    // The text of a REG_SZ or REG_EXPAND_SZ value (never expanded) up to its first zero.
    // Reading starts with a buffer of initialBytes (0: the value's own size is asked first) and
    // grows it while the value is larger, so values of any length are read whole. A value of
    // another type gives ERROR_UNSUPPORTED_TYPE. On failure text stays unchanged.
    LONG QueryStringValue(const std::wstring& name, std::wstring& text,
                          DWORD initialBytes = 0) const;
    // The same into a buffer of UTF-16 units that keeps its capacity between reads; read in place,
    // with no copy of a long value. On failure text is empty.
    LONG QueryStringValue(const std::wstring& name, std::u16string& text) const;
    // Writes text as REG_SZ including its terminating zero.
    LONG SetStringValue(const std::wstring& name, const std::wstring& text) const noexcept;
    // Writes length characters, which must be followed by a zero, as REG_SZ.
    LONG SetStringValue(const std::wstring& name, const wchar_t* text, size_t length) const noexcept;
    LONG DeleteValue(const std::wstring& name) const noexcept;

private:
    HKEY key_ = nullptr;
};

}  // namespace orvelle::runtime
