#include "check/header_value.h"

#include "check/fnv1a_hex.h"

#include <gtest/gtest.h>

#include <string_view>

namespace orvelle::check {
namespace {

// A stored validator goes into a request header only when nothing in it can end the line.
TEST(HeaderValueTest, ValuesWithControlCharactersAreNotSent) {
    using namespace std::string_view_literals;
    struct Case { std::u16string_view value; bool sendable; } cases[] = {
        {u"", true},
        {u"\"abc-123\"", true},
        {u"W/\"x\"", true},
        {u"Sun, 13 Dec 2026 14:05:00 GMT", true},
        {u"\"x\"\rX-Eingeschleust: 1", false},
        {u"\"x\"\nX-Eingeschleust: 1", false},
        {u"\"x\"\t", false},
        {u"\"x\0y\""sv, false},
        {u"\"x\x7F\"", false},
        {u"\"\u0100\"", false},  // not one byte
        {u"\"caf\u00E9\"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSendableHeaderValue(c.value), c.sendable) << c.value.size();
}

TEST(HeaderValueTest, AStoredTextMarkHasTheFormOfTheHash) {
    EXPECT_TRUE(IsFnv1aHex(Fnv1aHex(u"Seite")));
    EXPECT_FALSE(IsFnv1aHex(u""));
    EXPECT_FALSE(IsFnv1aHex(u"af63dc4c8601ec8"));    // one digit short
    EXPECT_FALSE(IsFnv1aHex(u"AF63DC4C8601EC8C"));   // not as written
    EXPECT_FALSE(IsFnv1aHex(u"af63dc4c8601ec8x"));
}

}  // namespace
}  // namespace orvelle::check
