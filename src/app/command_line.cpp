#include "app/command_line.h"

#include "settings/autostart.h"

#include <windows.h>

namespace orvelle::app {

std::wstring CommandLineArguments(const std::wstring& commandLine) {
    size_t i = 0;
    while (i < commandLine.size() && (commandLine[i] == L' ' || commandLine[i] == L'\t')) ++i;
    if (i < commandLine.size() && commandLine[i] == L'"') {
        const size_t close = commandLine.find(L'"', i + 1);
        i = close == std::wstring::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && commandLine[i] != L' ' && commandLine[i] != L'\t') ++i;
    }
    // One separator belongs to the program path; the rest is the argument text.
    if (i < commandLine.size()) ++i;
    return commandLine.substr(i);
}

bool IsAutostartSwitch(const std::wstring& arguments) {
    const size_t first = arguments.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return false;
    const size_t last = arguments.find_last_not_of(L" \t");
    const std::wstring trimmed = arguments.substr(first, last - first + 1);
    return CompareStringOrdinal(trimmed.c_str(), static_cast<int>(trimmed.size()), settings::kAutostartSwitch,
                                -1, TRUE) == CSTR_EQUAL;
}

}  // namespace orvelle::app
