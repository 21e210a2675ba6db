#pragma once
// A secret (the SMTP password) kept with DPAPI for the current user: only this user on this
// machine can read it back, and it is never stored in the clear.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace orvelle::abgleich {

// The DPAPI blob of the text; empty when CryptProtectData failed.
std::vector<BYTE> ProtectSecret(const std::wstring& text);
// The text back from a blob; none when the blob is damaged or belongs to someone else.
std::optional<std::wstring> UnprotectSecret(const std::vector<BYTE>& blob);

}  // namespace orvelle::abgleich
