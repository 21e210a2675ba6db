/*
 * Fills a template's numbered placeholders with arguments and then turns backslash escapes into
 * characters. FormatText runs the two steps in that order, so a backslash that comes from an
 * argument is expanded like one in the template. Placeholder builds each "%n" text, and ReplaceAll
 * swaps every occurrence of it for the value. EscapedCharacter maps the letter after a backslash.
 */
#include "core/text_format.h"

namespace orvelle::core {
namespace {

constexpr int kPlaceholderCount = 10;

// An empty value makes the next search start at the same index, which now holds the text that
// followed the removed placeholder.
void ReplaceAll(std::u16string& text, std::u16string_view placeholder, std::u16string_view value) {
    // Scanning resumes after the inserted value, so an argument holding "%n" is left alone.
    for (auto at = text.find(placeholder); at != std::u16string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

char16_t EscapedCharacter(char16_t letter) {
    switch (letter) {
    case u'T': case u't': return u'\t';
    // The escape letter N gives a carriage return and L gives a line feed, so a CR LF pair in a
    // template is written as "\n\l".
    case u'N': case u'n': return u'\r';
    case u'L': case u'l': return u'\n';
    case u'H': case u'h': return u'"';
    default: return letter;
    }
}

// Writes the tens digit only from 10 up, so 7 gives "%7" and 10 gives "%10".
std::u16string Placeholder(int n) {
    std::u16string placeholder = u"%";
    if (n >= 10) placeholder += static_cast<char16_t>(u'0' + n / 10);
    placeholder += static_cast<char16_t>(u'0' + n % 10);
    return placeholder;
}

}  // namespace

std::u16string SubstitutePlaceholders(std::u16string_view tmpl,
                                      const std::vector<std::u16string>& args) {
    std::u16string text(tmpl);
    for (int n = 1; n <= kPlaceholderCount; ++n) {
        const std::size_t index = static_cast<std::size_t>(n - 1);
        ReplaceAll(text, Placeholder(n), index < args.size() ? std::u16string_view(args[index]) : u"");
    }
    return text;
}

std::u16string ExpandEscapes(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    bool escaped = false;
    // A backslash only sets escaped, so "a\tb" gives a, tab, b, and "\\" gives one backslash.
    for (const char16_t c : text) {
        if (escaped) {
            result += EscapedCharacter(c);
            escaped = false;
        } else if (c == u'\\') {
            escaped = true;
        } else {
            result += c;
        }
    }
    return result;
}

std::u16string FormatText(std::u16string_view tmpl, const std::vector<std::u16string>& args) {
    return ExpandEscapes(SubstitutePlaceholders(tmpl, args));
}

}  // namespace orvelle::core
