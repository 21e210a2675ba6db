/*
 * Turns ChangeHtml's fragment into plain text in two passes. The first walks the characters,
 * replacing each tag by the marker TagText gives it, decoding character references and turning raw
 * line breaks into blanks. The second splits the result at the line breaks the block tags
 * produced, trims each line and drops empty ones. Only the tags ChangeHtml writes have a meaning
 * here: any other tag vanishes, and an unknown reference stays as written.
 */
#include "check/change_text.h"

#include <algorithm>
#include <cstdint>

namespace orvelle::check {
namespace {

// The text a tag of the fragment stands for; tags without a meaning in plain text vanish.
std::u16string_view TagText(std::u16string_view tag) {
    // The search starts after the first character, so "/del" keeps its slash, while a name ends at
    // a blank: "details class=…" yields "details", which maps to nothing.
    const std::size_t nameEnd = tag.find_first_of(u" \t\r\n/", 1);
    const std::u16string_view name = tag.substr(0, nameEnd == std::u16string_view::npos ? tag.size() : nameEnd);
    if (name == u"del") return u"[-";
    if (name == u"/del") return u"-]";
    if (name == u"ins") return u"{+";
    if (name == u"/ins") return u"+}";
    // A folded run's size then reads "120 Wörter gelöscht (834 Zeichen): [-…".
    if (name == u"/summary") return u": ";
    // These line breaks are the only ones left after the first pass, so they alone decide the
    // lines.
    if (name == u"/div" || name == u"p" || name == u"/p") return u"\n";
    return u"";
}

void AppendCodePoint(std::uint32_t c, std::u16string& text) {
    // NUL, surrogate values and values beyond U+10FFFF become U+FFFD.
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x10000) {
        text += static_cast<char16_t>(c);
    } else {
        // Above U+FFFF a surrogate pair is written: U+1F600 gives 0xF600, so 0xD83D and 0xDE00.
        text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

// The character of the reference at html[i] ('&'); i moves past it. An unknown one stays as it is.
void AppendReference(std::u16string_view html, std::size_t& i, std::u16string& text) {
    const std::size_t end = html.find(u';', i);
    // Without a ';' at most ten units after the '&', the '&' is copied and scanning resumes after
    // it, so "A & B" stays as it is.
    if (end == std::u16string_view::npos || end - i > 10) {
        text += html[i++];
        return;
    }
    const std::u16string_view name = html.substr(i + 1, end - i - 1);
    static constexpr struct { std::u16string_view name; char16_t character; } kNamed[] = {
        {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", u'\u00A0'}};
    for (const auto& named : kNamed) {
        if (name == named.name) {
            text += named.character;
            i = end + 1;
            return;
        }
    }
    if (name.size() >= 2 && name[0] == u'#') {
        const bool hex = name[1] == u'x' || name[1] == u'X';
        std::uint32_t value = 0;
        // Digits must follow "#" or "#x", so "&#;" and "&#x;" stay as written; "&#228;" and
        // "&#xE4;" both give 'ä'.
        bool digits = name.size() > (hex ? 2u : 1u);
        for (std::size_t k = hex ? 2 : 1; k < name.size() && digits; ++k) {
            const char16_t c = name[k];
            const int digit = c >= u'0' && c <= u'9'                 ? c - u'0'
                              : hex && c >= u'a' && c <= u'f' ? c - u'a' + 10
                              : hex && c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                              : -1;
            digits = digit >= 0;
            // The clamp keeps a long run of digits from overflowing; a clamped value is out of
            // range and becomes U+FFFD.
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit), 0x110000);
        }
        if (digits) {
            AppendCodePoint(value, text);
            i = end + 1;
            return;
        }
    }
    text += html[i++];
}

}  // namespace

std::u16string ChangeText(std::u16string_view changeHtml) {
    std::u16string text;
    for (std::size_t i = 0; i < changeHtml.size();) {
        const char16_t c = changeHtml[i];
        if (c == u'<') {
            const std::size_t end = changeHtml.find(u'>', i);
            // Text after a '<' with no closing '>' is left out.
            if (end == std::u16string_view::npos) break;
            text += TagText(changeHtml.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == u'&') {
            AppendReference(changeHtml, i, text);
        } else {
            // Raw line breaks become blanks, so only tags start new lines.
            text += c == u'\r' || c == u'\n' ? u' ' : c;
            ++i;
        }
    }
    // One line per block, without blanks at their ends or empty lines between them.
    std::u16string lines;
    std::size_t start = 0;
    // Using <= handles the last line, which has no line break after it; an empty text gives one
    // empty line, which is dropped.
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string_view line = std::u16string_view(text).substr(start, end - start);
        const std::size_t first = line.find_first_not_of(u' ');
        if (first != std::u16string_view::npos) {
            line = line.substr(first, line.find_last_not_of(u' ') - first + 1);
            if (!lines.empty()) lines += u'\n';
            lines += line;
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace orvelle::check
