#include "check/page_encoding.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

#include <vector>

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
        {"text/html; charset=ISO-8859-15", "", 28605},
        {"text/html", "<meta charset=latin-9>", 28605},
        {"text/html", "<meta name=x><script>var charset='koi8-r'</script>", kCodePageUtf8},  // outside its tag
        {"text/html", "<meta content=x>charset=koi8-r <meta charset=windows-1251>", 1251},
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
    // ISO-2022-JP by the project's own decoder, without the platform: every set it switches to,
    // and a character cut off or not in the table read as U+FFFD.
    EXPECT_EQ(DecodePage("text/html; charset=ISO-2022-JP",
                         "a\x1B$B\x30\x21\x24\x22\n\x22\x2F\x1B(Jb\\~\x1B(I\x31\x5F\x60\x1B$@\x30\x1B(Bc\x1B(Q\x1B$B\x30", none),
              u"a\u4E9C\u3042\n\uFFFDb\u00A5\u203E\uFF71\uFF9F\uFFFD\uFFFDc\uFFFD(Q\uFFFD");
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

// A double-byte code page as the platform decodes it: a byte from 0x81 is a lead byte and takes
// the next byte with it (a lead byte at the end reads "?"); the pair 0xF0 0x9F is one character
// beyond the BMP, a surrogate pair.
std::optional<std::u16string> FakeDoubleByte(unsigned, std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x81) {
            text += static_cast<char16_t>(byte);
        } else if (i + 1 == bytes.size()) {
            text += u'?';
        } else if (byte == 0xF0 && static_cast<unsigned char>(bytes[i + 1]) == 0x9F) {
            text += u"\U0001F600";
            ++i;
        } else {
            text += static_cast<char16_t>(0x4E00 + ((byte << 8 | static_cast<unsigned char>(bytes[++i])) & 0xFFF));
        }
    }
    return text;
}

// The page decoded in pieces cut at the given places.
std::u16string DecodedInPieces(const std::string& contentType, std::string_view body, std::vector<std::size_t> cuts,
                               const CodePageDecoder& platform) {
    PageDecoder decoder{contentType, platform};
    std::u16string text;
    std::size_t from = 0;
    cuts.push_back(body.size());
    for (std::size_t cut : cuts) {
        const std::u16string piece = decoder.Append(body.substr(from, cut - from));
        EXPECT_FALSE(!piece.empty() && piece.back() >= 0xD800 && piece.back() <= 0xDBFF) << "a piece ends in a pair";
        text += piece;
        from = cut;
    }
    return text + decoder.Finish();
}

TEST(PageEncodingTest, PiecesCutAnywhereDecodeAsTheWholePage) {
    const std::string meta = std::string(4000, ' ') + "<meta charset=shift_jis>";
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("<\0p\0=\xD8\x00\xDE>\0\xE4\0", 12);
    struct Case {
        const char* contentType;
        std::string body;
    } cases[] = {
        {"text/html; charset=utf-8", "a\xC3\xA4" "b\xE2\x82\xAC" "c\xF0\x9F\x98\x80" "d\xE2\x82x\xC3\xF0\x9F"},
        {"text/html", "\xEF\xBB\xBF\xC3\xA4\xF0\x9F\x98\x80 \xE4\xF4\x90\x80\x80\xED\xA0\x80"},
        {"text/html; charset=windows-1252", "K\xE4se \x80"},
        {"text/html; charset=utf-16le", std::string("a\0\x3D\xD8\x00\xDE" "b\0z", 9)},
        {"text/html", utf16},
        {"text/html; charset=utf-16be", std::string("\xD8\x3D\xDE\x00\x00" "a", 6)},
        {"text/html; charset=shift_jis", "<p>\x82\xA0 \x82\xA0x\xF0\x9F" "1\x81\x40,\x82"},
        {"text/html; charset=gb18030", "\x81\x30\x81\x30 \xB0\xA1;"},
        {"text/html", meta + "\x82\xA0 \x82\xA0"},
        {"text/html; charset=iso-2022-jp", "a\x1B$B\x30\x21\x24\x22\x1B(Jb\\~\x1B(I\x31\x5F\x1B$@\x30\x1B(Bc\x1B(Q\x1B$B\x30"},
    };
    for (const Case& c : cases) {
        const std::u16string whole = DecodePage(c.contentType, c.body, FakeDoubleByte);
        for (std::size_t cut = 0; cut <= c.body.size(); ++cut) {
            if (c.body.size() > 64 && cut > 32 && cut + 32 < c.body.size()) continue;  // the ends are what matter
            EXPECT_EQ(DecodedInPieces(c.contentType, c.body, {cut}, FakeDoubleByte), whole) << c.body << " cut at " << cut;
            for (std::size_t second = cut; second <= std::min(c.body.size(), cut + 5); ++second)
                EXPECT_EQ(DecodedInPieces(c.contentType, c.body, {cut, second}, FakeDoubleByte), whole)
                    << c.body << " cut at " << cut << " and " << second;
        }
    }
    // A page longer than the bytes read for its encoding (4 KB, all held until then), cut at
    // every point from there on: a character split between two reads decodes as one.
    std::string longPage;
    while (longPage.size() < 4400) longPage += "ab \xC3\xA4 \xE2\x82\xAC\xF0\x9F\x98\x80 ";
    for (const char* contentType : {"text/html; charset=utf-8", "text/html"}) {
        const std::u16string whole = DecodePage(contentType, longPage, FakeDoubleByte);
        for (std::size_t cut = 4000; cut <= longPage.size(); ++cut)
            ASSERT_EQ(DecodedInPieces(contentType, longPage, {cut}, FakeDoubleByte), whole) << contentType << " cut at " << cut;
    }
    EXPECT_EQ(DecodePage("text/html", longPage, FakeDoubleByte).substr(0, 10), u"ab ä €\U0001F600 a");

    // And what the whole page decodes to is right.
    EXPECT_EQ(DecodePage("text/html; charset=utf-8", "a\xC3\xA4" "b\xE2\x82\xAC" "c\xF0\x9F\x98\x80" "d\xE2\x82x", FakeDoubleByte),
              u"aäb€c\U0001F600dâ\u201Ax");
    EXPECT_EQ(DecodePage("text/html", utf16, FakeDoubleByte), u"<p\U0001F600>ä");
    EXPECT_EQ(DecodePage("text/html; charset=shift_jis", "a\x82\xA0 ", FakeDoubleByte), u"a\u50A0 ");
    EXPECT_EQ(DecodePage("text/html", meta + "\x82\xA0", FakeDoubleByte), std::u16string(meta.begin(), meta.end()) + u"\u50A0");
}

TEST(PageEncodingTest, AWholePageIsNeverHeldBack) {
    // Only the first bytes wait for the encoding; then every whole character comes out at once.
    PageDecoder decoder{"text/html", nullptr};
    EXPECT_EQ(decoder.Append("<p>abc"), u"");
    const std::u16string rest = decoder.Append(std::string(5000, 'x') + "\xC3");
    EXPECT_EQ(rest, u"<p>abc" + std::u16string(5000, u'x'));
    EXPECT_EQ(decoder.Append("\xA4"), u"ä");
    // A double-byte page with no boundary for a long stretch is not held in full.
    PageDecoder dbcs{"text/html; charset=big5", FakeDoubleByte};
    EXPECT_EQ(dbcs.Append(std::string(100 * 1024, '\xA4')), std::u16string(50 * 1024, u'\u52A4'));
}

}  // namespace
}  // namespace orvelle::check
