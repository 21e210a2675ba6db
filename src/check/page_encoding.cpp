#include "check/page_encoding.h"

#include "check/utf8_bytes.h"
#include "core/utf8_text.h"

#include <algorithm>
#include <utility>

namespace orvelle::check {
namespace {

constexpr std::pair<std::string_view, unsigned> kCharsets[] = {
    {"utf-8", kCodePageUtf8},          {"utf8", kCodePageUtf8},           {"unicode-1-1-utf-8", kCodePageUtf8},
    {"windows-1252", 1252},            {"cp1252", 1252},                  {"x-cp1252", 1252},
    {"iso-8859-1", 1252},              {"iso8859-1", 1252},               {"iso_8859-1", 1252},
    {"latin1", 1252},                  {"l1", 1252},                      {"us-ascii", 1252},
    {"ascii", 1252},                   {"utf-16", kCodePageUtf16LE},      {"utf-16le", kCodePageUtf16LE},
    {"utf-16be", kCodePageUtf16BE},    {"iso-8859-2", 28592},             {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},             {"iso-8859-5", 28595},             {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},             {"iso-8859-8", 28598},             {"iso-8859-9", 1254},
    {"iso-8859-13", 28603},            {"iso-8859-15", 28605},            {"latin-9", 28605},
    {"windows-1250", 1250},            {"windows-1251", 1251},            {"windows-1253", 1253},
    {"windows-1254", 1254},            {"windows-1255", 1255},            {"windows-1256", 1256},
    {"windows-1257", 1257},            {"windows-1258", 1258},            {"windows-874", 874},
    {"koi8-r", 20866},                 {"koi8-u", 21866},                 {"ibm866", 866},
    {"macintosh", 10000},              {"shift_jis", 932},                {"shift-jis", 932},
    {"sjis", 932},                     {"windows-31j", 932},              {"euc-jp", 20932},
    {"iso-2022-jp", 50220},            {"gb2312", 936},                   {"gbk", 936},
    {"gb18030", 54936},                {"big5", 950},                     {"euc-kr", 949},
    {"ks_c_5601-1987", 949},
};

constexpr std::size_t kMetaScanBytes = 4096;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The label that follows "charset" (then blanks, '=', blanks, an optional quote) at `at` in a
// lower-case text.
std::string LabelAfter(std::string_view lower, std::size_t at) {
    std::size_t i = at + 7;  // past "charset"
    while (i < lower.size() && IsBlank(lower[i])) ++i;
    if (i >= lower.size() || lower[i] != '=') return {};
    ++i;
    while (i < lower.size() && IsBlank(lower[i])) ++i;
    if (i < lower.size() && (lower[i] == '"' || lower[i] == '\'')) ++i;
    const std::size_t start = i;
    while (i < lower.size() && !IsBlank(lower[i]) && lower[i] != ';' && lower[i] != '"' && lower[i] != '\'' &&
           lower[i] != '>' && lower[i] != '/')
        ++i;
    return std::string(lower.substr(start, i - start));
}

std::u16string DecodeWindows1252(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (char byte : bytes) text += core::utf8_detail::Windows1252Character(static_cast<unsigned char>(byte));
    return text;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return text;
}

}  // namespace

unsigned CodePageForCharset(std::string_view label) {
    while (!label.empty() && IsBlank(label.front())) label.remove_prefix(1);
    while (!label.empty() && IsBlank(label.back())) label.remove_suffix(1);
    const std::string lower = Lower(label);
    for (const auto& [name, codePage] : kCharsets)
        if (name == lower) return codePage;
    return 0;
}

std::string CharsetOfContentType(std::string_view contentType) {
    const std::string lower = Lower(contentType);
    const std::size_t at = lower.find("charset");
    return at == std::string::npos ? std::string() : LabelAfter(lower, at);
}

std::string CharsetOfMeta(std::string_view body) {
    const std::string lower = Lower(body.substr(0, kMetaScanBytes));
    for (std::size_t meta = lower.find("<meta"); meta != std::string::npos; meta = lower.find("<meta", meta + 5)) {
        const std::size_t end = std::min(lower.find('>', meta), lower.size());
        const std::string_view tag = std::string_view(lower).substr(0, end);
        const std::size_t at = tag.find("charset", meta);
        if (at == std::string_view::npos) continue;
        std::string label = LabelAfter(tag, at);
        if (!label.empty()) return label;
    }
    return {};
}

PageEncoding DetectPageEncoding(std::string_view contentType, std::string_view body) {
    if (body.substr(0, 3) == "\xEF\xBB\xBF") return {kCodePageUtf8, 3};
    if (body.substr(0, 2) == "\xFF\xFE") return {kCodePageUtf16LE, 2};
    if (body.substr(0, 2) == "\xFE\xFF") return {kCodePageUtf16BE, 2};
    if (const unsigned codePage = CodePageForCharset(CharsetOfContentType(contentType))) return {codePage, 0};
    if (const unsigned codePage = CodePageForCharset(CharsetOfMeta(body))) {
        // A declaration found by reading the page as ASCII cannot be true of UTF-16.
        if (codePage == kCodePageUtf16LE || codePage == kCodePageUtf16BE) return {};
        return {codePage, 0};
    }
    return {};
}

namespace {

// A surrogate without its partner (from UTF-16 or encoded in UTF-8) reads as U+FFFD, as in
// a browser, so that the text is well-formed UTF-16 for every later step.
void MendLoneSurrogates(std::u16string& text) {
    const auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (high(text[i]) && i + 1 < text.size() && low(text[i + 1])) ++i;
        else if (high(text[i]) || low(text[i])) text[i] = u'\uFFFD';
    }
}

std::u16string Decode(const PageEncoding& encoding, std::string_view body, const CodePageDecoder& platform) {
    switch (encoding.codePage) {
    case kCodePageUtf8: return FromUtf8(body);
    case kCodePageWindows1252: return DecodeWindows1252(body);
    case kCodePageUtf16LE: return DecodeUtf16(body, false);
    case kCodePageUtf16BE: return DecodeUtf16(body, true);
    default:
        if (platform) {
            if (auto text = platform(encoding.codePage, body)) return std::move(*text);
        }
        return FromUtf8(body);
    }
}

}  // namespace

std::u16string DecodePage(std::string_view contentType, std::string_view body, const CodePageDecoder& platform) {
    const PageEncoding encoding = DetectPageEncoding(contentType, body);
    body.remove_prefix(encoding.byteOrderMarkLength);
    std::u16string text = Decode(encoding, body, platform);
    MendLoneSurrogates(text);
    return text;
}

}  // namespace orvelle::check
