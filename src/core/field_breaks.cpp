/*
 * Keeps field and record separators out of names and addresses by blanking them, cutting at them
 * or detecting them. It also finds a text's first line with visible content.
 */
#include "core/field_breaks.h"

#include <algorithm>

namespace orvelle::core {

std::u16string BlankOutFieldBreaks(std::u16string text) {
    for (char16_t& c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    return text;
}

std::u16string CutAtLineBreak(std::u16string_view text) {
    return std::u16string(text.substr(0, text.find_first_of(u"\r\n")));
}

bool HoldsFieldBreak(std::u16string_view text) {
    return text.find_first_of(u"\t\r\n") != std::u16string_view::npos;
}

std::optional<std::u16string> FirstNonEmptyLine(std::u16string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find_first_of(u"\r\n", start), text.size());
        const std::u16string_view line = text.substr(start, end - start);
        if (line.find_first_not_of(u" \t") != std::u16string_view::npos) return std::u16string(line);
        // A CR LF pair leaves an empty line between CR and LF, which is skipped like any blank
        // line. A start past the end stops the loop.
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace orvelle::core
