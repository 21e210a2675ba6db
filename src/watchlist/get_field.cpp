/*
 * Returns one field of a text split at a separator by scanning forward from the start, one
 * separator at a time. The case-insensitive path tests each position with an ordinal comparison.
 */
#include "watchlist/get_field.h"

#include <windows.h>

namespace orvelle::watchlist {
namespace {

bool SeparatorAt(const std::wstring& text, size_t pos, const std::wstring& separator,
                 bool ignoreCase) {
    // A separator that would run past the end cannot match, so the comparison never reads beyond
    // the text.
    if (pos + separator.size() > text.size()) return false;
    if (!ignoreCase) return text.compare(pos, separator.size(), separator) == 0;
    const int length = static_cast<int>(separator.size());
    // Ordinal comparison ignores case without locale rules, and both sides have the same length.
    return CompareStringOrdinal(text.data() + pos, length, separator.data(), length, TRUE) ==
           CSTR_EQUAL;
}

size_t FindSeparator(const std::wstring& text, size_t from, const std::wstring& separator,
                     bool ignoreCase) {
    if (!ignoreCase) return text.find(separator, from);
    // Each position is tried in turn until the separator no longer fits.
    for (size_t pos = from; pos + separator.size() <= text.size(); ++pos) {
        if (SeparatorAt(text, pos, separator, true)) return pos;
    }
    return std::wstring::npos;
}

}  // namespace

std::wstring GetField(const std::wstring& text, int n, const std::wstring& separator,
                      bool ignoreCase) {
    if (text.empty() || n < 1) return {};
    const std::wstring sep = separator.empty() ? std::wstring(L" ") : separator;
    size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const size_t found = FindSeparator(text, start, sep, ignoreCase);
        if (found == std::wstring::npos) return {};
        // The next field starts just past the separator: with "a,,b" and ",", field 2 starts at 2,
        // ends at 2, and is empty.
        start = found + sep.size();
    }
    const size_t end = FindSeparator(text, start, sep, ignoreCase);
    // With no further separator, the field runs to the end of the text.
    return text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

}  // namespace orvelle::watchlist
