#include "check/page_encoding.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(PageEncodingTest, HeaderThenMetaThenUtf8) {
    struct Case {
        const char* contentType;
        std::string body;
        unsigned codePage;
    } cases[] = {
        {"text/html; charset=ISO-8859-1", "<meta charset=utf-8>", 1252},
        {"text/html;charset=\"utf-8\"", "", kCodePageUtf8},
        {"text/html", "<html><head><META CHARSET=\"windows-1252\"></head>", 1252},
        {"text/html", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">", 28592},
        {"text/html", "<meta name=\"x\" content=\"charset=koi8-r\"><meta charset='Shift_JIS'>", 20866},
        {"text/html", "<meta charset=\"utf-16\">", kCodePageUtf8},
        {"text/html", "", kCodePageUtf8},
        {"text/html; charset=x-unknown", "<meta charset=latin1>", 1252},
        {"text/html; charset=iso-8859-1", "\xEF\xBB\xBFtext", kCodePageUtf8},
        {"", std::string("\xFF\xFEt\0", 4), kCodePageUtf16LE},
        {"", std::string(5000, ' ') + "<meta charset=latin1>", kCodePageUtf8},  // too far in
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectPageEncoding(c.contentType, c.body).codePage, c.codePage) << c.contentType << " | " << c.body;
}

TEST(PageEncodingTest, DecodesUtf8Windows1252AndUtf16HereAndTheRestThroughThePlatform) {
    const CodePageDecoder none;
    EXPECT_EQ(DecodePage("text/html; charset=utf-8", "K\xC3\xA4se \xE2\x82\xAC", none), u"Käse €");
    EXPECT_EQ(DecodePage("text/html; charset=iso-8859-1", "K\xE4se \x80", none), u"Käse €");
    EXPECT_EQ(DecodePage("text/html", "\xEF\xBB\xBF\xC3\xA4", none), u"ä");
    EXPECT_EQ(DecodePage("", std::string("\xFE\xFF\0\xE4", 4), none), u"ä");
    // UTF-8 that is not: stray bytes read as Windows-1252.
    EXPECT_EQ(DecodePage("text/html", "K\xE4se", none), u"Käse");
    // A surrogate without its partner, in UTF-16 or encoded in UTF-8, reads as U+FFFD.
    EXPECT_EQ(DecodePage("", std::string("\xFF\xFE\x00\xD8x\0\x00\xDC", 8), none), u"\uFFFDx\uFFFD");
    EXPECT_EQ(DecodePage("", "\xED\xA0\x80 \xF0\x9F\x98\x80", none), u"\uFFFD \U0001F600");

    unsigned asked = 0;
    const CodePageDecoder platform = [&](unsigned codePage, std::string_view bytes) -> std::optional<std::u16string> {
        asked = codePage;
        return u"[" + FromUtf8(bytes) + u"]";
    };
    EXPECT_EQ(DecodePage("text/html; charset=koi8-r", "abc", platform), u"[abc]");
    EXPECT_EQ(asked, 20866u);
    const CodePageDecoder failing = [](unsigned, std::string_view) { return std::optional<std::u16string>(); };
    EXPECT_EQ(DecodePage("text/html; charset=big5", "abc", failing), u"abc");
}

}  // namespace
}  // namespace orvelle::check
