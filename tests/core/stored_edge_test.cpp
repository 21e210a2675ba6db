/*
 * Checks StoredEdge, which returns the int of a text made only of an optional '-' and ASCII digits
 * inside int's range, and -1 for anything else. A stored "-1" and a rejected text therefore give
 * the same result.
 */
#include "core/stored_edge.h"

#include "test_printing.h"

#include <gtest/gtest.h>

#include <climits>

namespace orvelle::core {
namespace {

// Any number of leading zeros is accepted, while any blank, a '+', a fraction, an exponent or a
// second '-' rejects the whole text.
TEST(StoredEdgeTest, AcceptsOnlyWholeNumbers) {
    struct Case { const char16_t* text; int edge; } cases[] = {
        {u"0", 0}, {u"2700", 2700}, {u"-150", -150}, {u"-1", -1}, {u"-0", 0}, {u"007", 7},
        {u"", -1}, {u"abc", -1}, {u"12.5", -1}, {u" 12", -1}, {u"12 ", -1}, {u"+12", -1},
        {u"-", -1}, {u"--5", -1}, {u"1e3", -1}, {u"\u0661\u0662", -1},
        {u"2147483647", INT_MAX}, {u"2147483648", -1}, {u"-2147483648", INT_MIN},
        {u"-2147483649", -1}, {u"99999999999", -1}, {u"00000000000000002700", 2700},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredEdge(c.text), c.edge) << testing::Shown(c.text);
}

}  // namespace
}  // namespace orvelle::core
