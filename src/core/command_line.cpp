/*
 * Splits the program's own command line into its path and the argument text, and recognises the
 * logon switch in that text. The switch is matched by an ordinal comparison that ignores case,
 * after blanks and TABs are trimmed from both ends.
 */
#include "core/command_line.h"

#include "core/ordinal_case.h"

namespace orvelle::core {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::u16string CommandLineArguments(std::u16string_view commandLine) {
    std::size_t i = 0;
    while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
    // A quoted path ends at the next quote, so blanks inside it belong to the path. With no
    // closing quote the whole line is the path and the arguments are empty. For "a b.exe" /x, i
    // stops after the closing quote, one blank is skipped and "/x" is returned.
    if (i < commandLine.size() && commandLine[i] == u'"') {
        const std::size_t close = commandLine.find(u'"', i + 1);
        i = close == std::u16string_view::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && !IsBlank(commandLine[i])) ++i;
    }
    // One separator belongs to the program path; the rest is the argument text.
    if (i < commandLine.size()) ++i;
    return std::u16string(commandLine.substr(i));
}

bool IsAutostartSwitch(std::u16string_view arguments) {
    const std::size_t first = arguments.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) return false;
    const std::size_t last = arguments.find_last_not_of(u" \t");
    return EqualIgnoringCase(arguments.substr(first, last - first + 1), kAutostartSwitch);
}

}  // namespace orvelle::core
