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
constexpr std::size_t kMaxHeldBytes = 64 * 1024;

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

}  // namespace

PageDecoder::PageDecoder(std::string contentType, CodePageDecoder platform)
    : contentType_(std::move(contentType)), platform_(std::move(platform)) {}

std::u16string PageDecoder::Append(std::string_view bytes) {
    pending_.append(bytes);
    if (!decided_ && pending_.size() < kMetaScanBytes) return {};
    return DecodeReady(false);
}

std::u16string PageDecoder::Finish() { return DecodeReady(true); }

std::u16string PageDecoder::DecodeReady(bool final) {
    if (!decided_) {
        const PageEncoding encoding = DetectPageEncoding(contentType_, pending_);
        codePage_ = encoding.codePage;
        pending_.erase(0, encoding.byteOrderMarkLength);
        decided_ = true;
    }
    std::size_t ready = final ? pending_.size() : CompletePrefix();
    const std::string_view bytes = std::string_view(pending_).substr(0, ready);
    std::u16string text = std::move(heldUnit_);
    heldUnit_.clear();
    switch (codePage_) {
    case kCodePageUtf8: text += FromUtf8(bytes); break;
    case kCodePageWindows1252: text += DecodeWindows1252(bytes); break;
    case kCodePageUtf16LE: text += DecodeUtf16(bytes, false); break;
    case kCodePageUtf16BE: text += DecodeUtf16(bytes, true); break;
    case kCodePageIso2022Jp: text += iso2022Jp_.Decode(bytes, final); break;
    default:
        if (std::optional<std::u16string> decoded = platform_ ? platform_(codePage_, bytes) : std::nullopt) {
            text += *decoded;
        } else {
            codePage_ = kCodePageUtf8;
            ready = final ? pending_.size() : CompletePrefix();
            text += FromUtf8(std::string_view(pending_).substr(0, ready));
        }
    }
    pending_.erase(0, ready);
    if (!final && !text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) {
        heldUnit_ = text.substr(text.size() - 1);
        text.pop_back();
    }
    MendLoneSurrogates(text);
    return text;
}

// How many of the pending bytes end on a character boundary, so that the rest may wait.
std::size_t PageDecoder::CompletePrefix() const {
    const std::size_t size = pending_.size();
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(pending_[i]); };
    switch (codePage_) {
    case kCodePageWindows1252: return size;
    case kCodePageIso2022Jp: return size;  // its decoder keeps a cut-off character itself
    case kCodePageUtf16LE:
    case kCodePageUtf16BE: return size & ~static_cast<std::size_t>(1);
    case kCodePageUtf8: return CompleteUtf8Prefix(pending_);
    default:
        break;
    }
    // The platform's code pages: the ISO-2022 family switches its character sets by escape
    // sequences and returns to ASCII by every line's end; in the others a byte below 0x40 other
    // than a digit is never part of a multi-byte character (digits are, in GB18030).
    const bool iso2022 = codePage_ >= 50220 && codePage_ <= 50229;
    for (std::size_t i = size; i > 0; --i) {
        const unsigned byte = byteAt(i - 1);
        if (iso2022 ? byte == '\n' : byte < 0x40 && byte != 0x1B && !(byte >= '0' && byte <= '9')) return i;
    }
    // No boundary in sight: a long run without one is decoded as it stands rather than held.
    return size >= kMaxHeldBytes ? size : 0;
}

std::u16string DecodePage(std::string_view contentType, std::string_view body, const CodePageDecoder& platform) {
    PageDecoder decoder{std::string(contentType), platform};
    std::u16string text = decoder.Append(body);
    return text + decoder.Finish();
}


}  // namespace orvelle::check
