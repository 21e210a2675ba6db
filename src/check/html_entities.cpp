/*
 * Decodes HTML character references. DecodeCharacterReference hands "&#" forms to DecodeNumeric.
 * Otherwise it tries ever shorter names against the named-reference table, through FindName's
 * binary search. AppendCodePoint writes a code as UTF-16 with the substitutions browsers make.
 */
#include "check/html_entities.h"

#include "check/html_entity_table.h"

#include "core/utf8_text.h"

#include <algorithm>

namespace orvelle::check {
namespace {

// Orders a name read from the page (UTF-16) against one of the table (ASCII).
int CompareName(std::u16string_view page, std::string_view table) {
    // Table bytes are widened without sign and compared unit by unit; on a common prefix, the
    // shorter name orders first.
    const std::size_t common = std::min(page.size(), table.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t t = static_cast<unsigned char>(table[i]);
        if (page[i] != t) return page[i] < t ? -1 : 1;
    }
    return page.size() < table.size() ? -1 : page.size() > table.size() ? 1 : 0;
}

const NamedCharacterReference* FindName(std::u16string_view name) {
    const auto table = NamedCharacterReferences();
    // lower_bound needs the table sorted in CompareName's order; the lambda is true while an entry
    // lies before the name.
    const auto found = std::lower_bound(table.begin(), table.end(), name,
                                        [](const NamedCharacterReference& r, std::u16string_view n) {
                                            return CompareName(n, r.name) > 0;
                                        });
    // lower_bound only gives the first entry not before the name, so equality is still checked.
    return found != table.end() && CompareName(name, found->name) == 0 ? &*found : nullptr;
}

bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

int DigitValue(char16_t c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9') value = c - u'0';
    else if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
    // Letters pass only in base 16: in base 10, 'a' gives 10, which is not below the base, so -1.
    return value < base ? value : -1;
}

std::size_t DecodeNumeric(std::u16string_view text, std::size_t at, std::u16string& out) {
    std::size_t i = at + 2;  // past "&#"
    int base = 10;
    if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    }
    const std::size_t digitsStart = i;
    char32_t code = 0;
    // Reading stops at the first unit that is not a digit of the base: "&#x41g" reads 0x41 and
    // leaves "g".
    for (; i < text.size() && DigitValue(text[i], base) >= 0; ++i) {
        // Saturate: any number beyond U+10FFFF reads as the replacement character anyway.
        code = std::min<char32_t>(code * base + DigitValue(text[i], base), 0x110000);
    }
    // "&#;" or "&#x" without digits is no reference; returning 0 leaves out untouched.
    if (i == digitsStart) return 0;
    if (i < text.size() && text[i] == u';') ++i;
    AppendCodePoint(code, out);
    // The count runs from the '&': "&#228;" takes 6 units.
    return i - at;
}

}  // namespace

void AppendCodePoint(char32_t code, std::u16string& out) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        out += u'\uFFFD';
    } else if (code >= 0x80 && code < 0xA0) {
        out += core::utf8_detail::Windows1252Character(static_cast<unsigned>(code));
    } else if (code >= 0x10000) {
        // Example: U+1F600 less 0x10000 is 0xF600, which gives the pair 0xD83D and 0xDE00.
        out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        out += static_cast<char16_t>(code);
    }
}

std::size_t DecodeCharacterReference(std::u16string_view text, std::size_t at, std::u16string& out) {
    // A reference needs at least one unit after the '&', so a '&' at the very end gives 0.
    if (at + 1 >= text.size() || text[at] != u'&') return 0;
    if (text[at + 1] == u'#') return DecodeNumeric(text, at, out);
    // The candidate: the letters and digits after '&', then its ';'; the longest start of it
    // that names a reference wins.
    std::size_t end = at + 1;
    while (end < text.size() && end - at < kLongestReferenceName && IsAsciiLetterOrDigit(text[end])) ++end;
    // Taking the ';' into the candidate lets a name with its ';' be tried before the same name
    // without it.
    if (end < text.size() && text[end] == u';') ++end;
    // Each pass drops one unit from the end. For "&notit;" with only "not" in the table, 4 units
    // are taken and "it;" stays as text.
    for (; end > at + 1; --end) {
        if (const NamedCharacterReference* found = FindName(text.substr(at + 1, end - at - 1))) {
            out += found->characters;
            return end - at;
        }
    }
    return 0;
}

}  // namespace orvelle::check
