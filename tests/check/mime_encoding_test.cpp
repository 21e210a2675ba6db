#include "check/mime_encoding.h"

#include "base64_text.h"
#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(MimeEncodingTest, Base64OfTheStandardsVectors) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {std::string_view("\0\xff\xfe", 3), "AP/+"}};
    for (const auto& [bytes, encoded] : cases) EXPECT_EQ(Base64(bytes), encoded);
}

TEST(MimeEncodingTest, Base64LinesAreAtMost76CharactersAndEndInCrlf) {
    const std::string bytes(200, 'x');
    const std::string lines = Base64Lines(bytes);
    EXPECT_EQ(lines.substr(0, 78), Base64(bytes).substr(0, 76) + "\r\n");
    std::string joined;
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 76u);
        joined += lines.substr(start, end - start);
        start = end + 2;
    }
    EXPECT_EQ(FromBase64(joined), bytes);
}

// Each encoded word decodes to whole characters, the words together to the value, no line is
// longer than 76 characters, and only CRLF followed by a blank breaks the field.
TEST(MimeEncodingTest, AnEncodedHeaderFoldsBetweenWholeCharacters) {
    const std::u16string values[] = {
        u"Orvelle: „Preise“ hat sich geändert",
        u"Orvelle: „" + std::u16string(60, u'ä') + u"€😀“ ist nicht erreichbar",
        u"A",
        u"",
        u"Name mit\r\nBcc: fremd@example.org und\tTab",
    };
    for (const auto& value : values) {
        const std::string header = EncodedWordHeader("Subject", value);
        ASSERT_EQ(header.substr(0, 9), "Subject: ") << header;
        ASSERT_EQ(header.substr(header.size() - 2), "\r\n");
        std::string decoded;
        std::size_t start = 0;
        while (start < header.size()) {
            const std::size_t end = header.find("\r\n", start);
            ASSERT_NE(end, std::string::npos);
            const std::string line = header.substr(start, end - start);
            EXPECT_LE(line.size(), 76u) << line;
            EXPECT_EQ(line.find('\r'), std::string::npos);
            if (start > 0) {
                EXPECT_EQ(line[0], ' ') << "a folded line starts with a blank: " << line;
            }
            const std::size_t word = line.find("=?UTF-8?B?");
            ASSERT_NE(word, std::string::npos) << line;
            ASSERT_EQ(line.substr(line.size() - 2), "?=");
            const std::string bytes = FromBase64(line.substr(word + 10, line.size() - word - 12));
            EXPECT_EQ(ToUtf8(FromUtf8(bytes)), bytes) << "a word ends inside a character: " << line;
            decoded += bytes;
            start = end + 2;
        }
        std::u16string expected = value;
        for (char16_t& c : expected)
            if (c < 0x20) c = u' ';
        EXPECT_EQ(decoded, ToUtf8(expected));
    }
}

}  // namespace
}  // namespace orvelle::check
