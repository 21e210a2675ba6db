/*
 * Splits text at a separator and returns one numbered field. The separator is matched either
 * exactly or by the ordinal, case-ignoring comparison of ordinal_case.
 */
#include "core/get_field.h"

#include "core/ordinal_case.h"

namespace orvelle::core {
namespace {

size_t FindSeparator(std::u16string_view text, size_t from, std::u16string_view separator,
                     bool ignoreCase) {
    if (!ignoreCase) return text.find(separator, from);
    // Each start where the separator still fits is tried in turn. A separator longer than the rest
    // of the text finds nothing.
    for (size_t pos = from; pos + separator.size() <= text.size(); ++pos) {
        if (EqualIgnoringCase(text.substr(pos, separator.size()), separator)) return pos;
    }
    return std::u16string_view::npos;
}

}  // namespace

std::u16string GetField(std::u16string_view text, int n, std::u16string_view separator,
                        bool ignoreCase) {
    if (text.empty() || n < 1) return {};
    const std::u16string_view sep = separator.empty() ? std::u16string_view(u" ") : separator;
    size_t start = 0;
    // Skips n-1 separators. For "a/b/c" with n 2, start lands on "b"; with n 3, no separator
    // follows, so the rest "c" is returned.
    for (int field = 1; field < n; ++field) {
        const size_t found = FindSeparator(text, start, sep, ignoreCase);
        if (found == std::u16string_view::npos) return {};
        start = found + sep.size();
    }
    const size_t end = FindSeparator(text, start, sep, ignoreCase);
    return std::u16string(
        text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
}

}  // namespace orvelle::core
