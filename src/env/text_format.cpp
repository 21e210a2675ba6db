#include "env/text_format.h"

namespace orvelle::env {
namespace {

constexpr int kPlaceholderCount = 10;

void ReplaceAll(std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
    // Scanning resumes after the inserted value, so an argument holding "%n" is left alone.
    for (auto at = text.find(placeholder); at != std::wstring::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

wchar_t EscapedCharacter(wchar_t letter) {
    switch (letter) {
    case L'T': case L't': return L'\t';
    case L'N': case L'n': return L'\r';
    case L'L': case L'l': return L'\n';
    case L'H': case L'h': return L'"';
    default: return letter;
    }
}

}  // namespace

std::wstring SubstitutePlaceholders(const std::wstring& tmpl,
                                    std::initializer_list<std::wstring> args) {
    std::wstring text = tmpl;
    const std::wstring none;
    auto arg = args.begin();
    for (int n = 1; n <= kPlaceholderCount; ++n) {
        const std::wstring& value = arg != args.end() ? *arg++ : none;
        ReplaceAll(text, L"%" + std::to_wstring(n), value);
    }
    return text;
}

std::wstring ExpandEscapes(const std::wstring& text) {
    std::wstring result;
    result.reserve(text.size());
    bool escaped = false;
    for (const wchar_t c : text) {
        if (escaped) {
            result += EscapedCharacter(c);
            escaped = false;
        } else if (c == L'\\') {
            escaped = true;
        } else {
            result += c;
        }
    }
    return result;
}

std::wstring FormatText(const std::wstring& tmpl, std::initializer_list<std::wstring> args) {
    return ExpandEscapes(SubstitutePlaceholders(tmpl, args));
}

}  // namespace orvelle::env
