#include "abgleich/autostart_entry.h"

#include "settings/run_entry.h"

#include <windows.h>

#include <string>

namespace orvelle::abgleich {
namespace {

constexpr wchar_t kRunValue[] = L"Orvelle-Abgleich";

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

bool StartsWithWindows() { return settings::HasRunEntry(kRunValue); }

void SetStartWithWindows(bool on) {
    // Quoted: an unquoted path with blanks would let Windows try shorter paths first.
    if (on)
        settings::SetRunEntry(kRunValue, L"\"" + ExecutablePath() + L"\"");
    else
        settings::RemoveRunEntry(kRunValue);
}

}  // namespace orvelle::abgleich
