#pragma once
// The mail account's password at rest: sealed with the user's own Windows data protection
// (DPAPI), so only this user on this machine can read it back; never in the clear and never with
// Orvelle's scrambler, which anyone can undo.
#include <string>
#include <vector>

namespace orvelle::abgleich {

struct UnprotectedSecret {
    bool ok = false;
    std::wstring secret;
    std::wstring error;  // German, when !ok
};

// The blob to store; empty when Windows could not seal it (then nothing may be stored).
std::vector<unsigned char> ProtectSecret(const std::wstring& secret);
// A blob that does not unseal (changed, cut, or another user's) gives a clear error, no text.
UnprotectedSecret UnprotectSecret(const std::vector<unsigned char>& blob);

}  // namespace orvelle::abgleich
