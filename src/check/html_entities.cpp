#include "check/html_entities.h"

#include "core/utf8_text.h"

#include <algorithm>
#include <iterator>

namespace orvelle::check {
namespace {

struct NamedReference {
    std::u16string_view name;
    char16_t character;
};

// Sorted by name (ordinal), for the binary search.
constexpr NamedReference kNamed[] = {
    {u"AElig", 0xC6},  {u"Aacute", 0xC1}, {u"Acirc", 0xC2},  {u"Agrave", 0xC0}, {u"Aring", 0xC5},
    {u"Atilde", 0xC3}, {u"Auml", 0xC4},   {u"Ccedil", 0xC7}, {u"Eacute", 0xC9}, {u"Ecirc", 0xCA},
    {u"Egrave", 0xC8}, {u"Euml", 0xCB},   {u"Iacute", 0xCD}, {u"Icirc", 0xCE},  {u"Igrave", 0xCC},
    {u"Iuml", 0xCF},   {u"Ntilde", 0xD1}, {u"Oacute", 0xD3}, {u"Ocirc", 0xD4},  {u"Ograve", 0xD2},
    {u"Oslash", 0xD8}, {u"Otilde", 0xD5}, {u"Ouml", 0xD6},   {u"Uacute", 0xDA}, {u"Ucirc", 0xDB},
    {u"Ugrave", 0xD9}, {u"Uuml", 0xDC},   {u"Yacute", 0xDD}, {u"aacute", 0xE1}, {u"acirc", 0xE2},
    {u"aelig", 0xE6},  {u"agrave", 0xE0}, {u"amp", u'&'},    {u"apos", u'\''},  {u"aring", 0xE5},
    {u"atilde", 0xE3}, {u"auml", 0xE4},   {u"bdquo", 0x201E}, {u"brvbar", 0xA6}, {u"bull", 0x2022},
    {u"ccedil", 0xE7}, {u"cent", 0xA2},   {u"copy", 0xA9},   {u"curren", 0xA4}, {u"dagger", 0x2020},
    {u"deg", 0xB0},    {u"divide", 0xF7}, {u"eacute", 0xE9}, {u"ecirc", 0xEA},  {u"egrave", 0xE8},
    {u"emsp", 0x2003}, {u"ensp", 0x2002}, {u"euml", 0xEB},   {u"euro", 0x20AC}, {u"frac12", 0xBD},
    {u"frac14", 0xBC}, {u"frac34", 0xBE}, {u"gt", u'>'},     {u"hellip", 0x2026}, {u"iacute", 0xED},
    {u"icirc", 0xEE},  {u"iexcl", 0xA1},  {u"igrave", 0xEC}, {u"iquest", 0xBF}, {u"iuml", 0xEF},
    {u"laquo", 0xAB},  {u"ldquo", 0x201C}, {u"lsaquo", 0x2039}, {u"lsquo", 0x2018}, {u"lt", u'<'},
    {u"macr", 0xAF},   {u"mdash", 0x2014}, {u"micro", 0xB5}, {u"middot", 0xB7}, {u"nbsp", 0xA0},
    {u"ndash", 0x2013}, {u"not", 0xAC},   {u"ntilde", 0xF1}, {u"oacute", 0xF3}, {u"ocirc", 0xF4},
    {u"ograve", 0xF2}, {u"ordf", 0xAA},   {u"ordm", 0xBA},   {u"oslash", 0xF8}, {u"otilde", 0xF5},
    {u"ouml", 0xF6},   {u"para", 0xB6},   {u"permil", 0x2030}, {u"plusmn", 0xB1}, {u"pound", 0xA3},
    {u"quot", u'"'},   {u"raquo", 0xBB},  {u"rdquo", 0x201D}, {u"reg", 0xAE},   {u"rsaquo", 0x203A},
    {u"rsquo", 0x2019}, {u"sbquo", 0x201A}, {u"sect", 0xA7}, {u"shy", 0xAD},    {u"sup1", 0xB9},
    {u"sup2", 0xB2},   {u"sup3", 0xB3},   {u"szlig", 0xDF},  {u"thinsp", 0x2009}, {u"times", 0xD7},
    {u"trade", 0x2122}, {u"uacute", 0xFA}, {u"ucirc", 0xFB}, {u"ugrave", 0xF9}, {u"uml", 0xA8},
    {u"uuml", 0xFC},   {u"yacute", 0xFD}, {u"yen", 0xA5},    {u"yuml", 0xFF},   {u"zwj", 0x200D},
    {u"zwnj", 0x200C},
};

constexpr bool NamesInOrder() {
    return std::is_sorted(std::begin(kNamed), std::end(kNamed),
                          [](const NamedReference& a, const NamedReference& b) { return a.name < b.name; });
}
static_assert(NamesInOrder(), "the binary search needs the names in ordinal order");

bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

int DigitValue(char16_t c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9') value = c - u'0';
    else if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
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
    for (; i < text.size() && DigitValue(text[i], base) >= 0; ++i) {
        // Saturate: any number beyond U+10FFFF reads as the replacement character anyway.
        code = std::min<char32_t>(code * base + DigitValue(text[i], base), 0x110000);
    }
    if (i == digitsStart) return 0;
    if (i < text.size() && text[i] == u';') ++i;
    AppendCodePoint(code, out);
    return i - at;
}

}  // namespace

void AppendCodePoint(char32_t code, std::u16string& out) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        out += u'\uFFFD';
    } else if (code >= 0x80 && code < 0xA0) {
        out += core::utf8_detail::Windows1252Character(static_cast<unsigned>(code));
    } else if (code >= 0x10000) {
        out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        out += static_cast<char16_t>(code);
    }
}

std::size_t DecodeCharacterReference(std::u16string_view text, std::size_t at, std::u16string& out) {
    if (at + 1 >= text.size() || text[at] != u'&') return 0;
    if (text[at + 1] == u'#') return DecodeNumeric(text, at, out);
    std::size_t end = at + 1;
    while (end < text.size() && end - at <= 8 && IsAsciiLetterOrDigit(text[end])) ++end;
    if (end >= text.size() || text[end] != u';') return 0;
    const std::u16string_view name = text.substr(at + 1, end - at - 1);
    const auto found = std::lower_bound(std::begin(kNamed), std::end(kNamed), name,
                                        [](const NamedReference& r, std::u16string_view n) { return r.name < n; });
    if (found == std::end(kNamed) || found->name != name) return 0;
    out += found->character;
    return end + 1 - at;
}

}  // namespace orvelle::check
