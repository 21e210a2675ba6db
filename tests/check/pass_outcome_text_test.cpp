/*
 * Checks the German sentence shown after a checking pass and the one shown after marking changes
 * as seen, for zero, one and many pages.
 */
#include "check/pass_outcome_text.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

// Counts are checked, changed and failed pages, in that order. Zero pages gets its own sentence,
// and zero changes reads "keine Änderung". The failure part appears only when failures are above
// zero, and thousands are grouped with a dot, as in 1.200.
TEST(PassOutcomeTextTest, SaysHowManyPagesWereCheckedChangedAndFailed) {
    struct Case {
        PassCounts counts;
        const char16_t* text;
    } cases[] = {
        {{0, 0, 0}, u"Keine Seite zu prüfen"},
        {{3, 0, 0}, u"3 Seiten geprüft, keine Änderung"},
        {{1, 1, 0}, u"1 Seite geprüft, 1 Änderung"},
        {{1200, 2, 1}, u"1.200 Seiten geprüft, 2 Änderungen, 1 Seite mit Fehler"},
        {{4, 0, 4}, u"4 Seiten geprüft, keine Änderung, 4 Seiten mit Fehler"},
    };
    for (const Case& c : cases) EXPECT_EQ(PassOutcomeText(c.counts), c.text) << Printable(c.text);
}

TEST(PassOutcomeTextTest, MarkedSeenCountsThePages) {
    EXPECT_EQ(MarkedSeenText(0), u"Keine ungesehenen Änderungen");
    EXPECT_EQ(MarkedSeenText(1), u"1 Änderung als gesehen markiert");
    EXPECT_EQ(MarkedSeenText(2), u"2 Änderungen als gesehen markiert");
}

}  // namespace
}  // namespace orvelle::check
