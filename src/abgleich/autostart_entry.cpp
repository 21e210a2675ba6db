#include "abgleich/autostart_entry.h"

#include "abgleich/executable_path.h"
#include "settings/run_entry.h"

#include <windows.h>

#include <string>

namespace orvelle::abgleich {
namespace {

constexpr wchar_t kRunValue[] = L"Orvelle-Abgleich";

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
