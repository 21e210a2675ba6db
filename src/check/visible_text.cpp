#include "check/visible_text.h"

#include "check/html_entities.h"

#include <algorithm>
#include <iterator>

namespace orvelle::check {
namespace {

// Tags inside a line of text: they neither start nor end a word.
constexpr std::u16string_view kInlineTags[] = {
    u"a",   u"abbr", u"b",    u"bdi",    u"bdo",  u"big", u"cite", u"code", u"data", u"del",
    u"dfn", u"em",   u"font", u"i",      u"ins",  u"kbd", u"mark", u"q",    u"s",    u"samp",
    u"small", u"span", u"strike", u"strong", u"sub", u"sup", u"time", u"tt", u"u", u"var", u"wbr",
};

// Elements whose content no reader sees.
constexpr std::u16string_view kHiddenContent[] = {u"script", u"style", u"template"};

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' ||
           c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <std::size_t N>
bool IsOneOf(std::u16string_view name, const std::u16string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Position of needle in text from `from` on, letters compared without case; npos if absent.
std::size_t FindIgnoringAsciiCase(std::u16string_view text, std::u16string_view needle, std::size_t from) {
    if (needle.size() > text.size()) return std::u16string_view::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && LowerAscii(text[i + k]) == needle[k]) ++k;
        if (k == needle.size()) return i;
    }
    return std::u16string_view::npos;
}

// Collects visible characters, making every run of white space one blank and dropping it at
// either end.
class TextCollector {
public:
    void Character(char16_t c) {
        if (IsWhiteSpace(c)) {
            Break();
        } else if (c != 0xAD) {  // a soft hyphen shows only where a line happens to end
            if (blankPending_ && !text_.empty()) text_ += u' ';
            blankPending_ = false;
            text_ += c;
        }
    }
    void Break() { blankPending_ = true; }
    std::u16string Take() { return std::move(text_); }

private:
    std::u16string text_;
    bool blankPending_ = false;
};

// The end of the tag that begins at html[at] ('<'): one past its '>', skipping '>' inside
// quoted attribute values; the end of the text when it never closes.
std::size_t TagEnd(std::u16string_view html, std::size_t at) {
    char16_t quote = 0;
    for (std::size_t i = at + 1; i < html.size(); ++i) {
        const char16_t c = html[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            // Only a quote that opens an attribute value counts, so a stray one cannot hide the
            // rest of the page.
            if (html[i - 1] == u'=' || (html[i - 1] == u' ' && i >= 2 && html[i - 2] == u'=')) quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return html.size();
}

}  // namespace

std::u16string VisibleText(std::u16string_view html) {
    TextCollector out;
    std::u16string decoded;
    std::size_t i = 0;
    while (i < html.size()) {
        const char16_t c = html[i];
        if (c == u'<' && html.substr(i, 4) == u"<!--") {
            const std::size_t close = html.find(u"-->", i + 4);
            i = close == std::u16string_view::npos ? html.size() : close + 3;
            out.Break();
            continue;
        }
        const char16_t next = i + 1 < html.size() ? html[i + 1] : 0;
        if (c == u'<' && (IsAsciiLetter(next) || next == u'/' || next == u'!' || next == u'?')) {
            std::size_t nameStart = i + 1 + (next == u'/' ? 1 : 0);
            std::size_t nameEnd = nameStart;
            std::u16string name;
            while (nameEnd < html.size() && (IsAsciiLetter(html[nameEnd]) || (html[nameEnd] >= u'0' && html[nameEnd] <= u'9'))) {
                name += LowerAscii(html[nameEnd]);
                ++nameEnd;
            }
            i = TagEnd(html, i);
            if (next != u'/' && IsOneOf(name, kHiddenContent)) {
                const std::size_t close = FindIgnoringAsciiCase(html, u"</" + name, i);
                i = close == std::u16string_view::npos ? html.size() : TagEnd(html, close);
            }
            if (!IsOneOf(name, kInlineTags)) out.Break();
            continue;
        }
        if (c == u'&') {
            decoded.clear();
            if (const std::size_t used = DecodeCharacterReference(html, i, decoded)) {
                for (char16_t d : decoded) out.Character(d);
                i += used;
                continue;
            }
        }
        out.Character(c);
        ++i;
    }
    return out.Take();
}

}  // namespace orvelle::check
