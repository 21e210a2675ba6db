/*
 * Checks GroupByPage, which merges watch entries leading to the same page into one WatchedPage.
 * Each page is keyed by the FNV-1a hex of the normalized address and holds the indices of its
 * entries, their shortest interval and per-entry choices.
 */
#include "check/watched_pages.h"

#include "check/fnv1a_hex.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(WatchedPagesTest, EntriesOfOneAddressShareOnePageWithTheirShortestInterval) {
    const std::vector<core::WatchEntry> entries = {
        {u"a", u"http://example.org/seite", 2, 0, 0},
        {u"ftp", u"ftp://ftp.example.org/pub", 1, 0, 0},
        {u"b", u"example.org/seite#abschnitt", 0, 1, 2},  // the same page: no scheme, a fragment
        {u"c", u"C:\\Windows\\notepad.exe", 1, 0, 0},
        {u"d", u"http://example.org/andere", 9, 0, 0},  // 9: "stündlich"
    };
    // Five entries give four pages in order of first appearance. The scheme-less address with a
    // fragment joins the first page, while the ftp and non-web entries still get pages of their
    // own.
    const std::vector<WatchedPage> pages = GroupByPage(entries);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].key, Fnv1aHex(u"http://example.org/seite"));
    EXPECT_EQ(pages[0].entries, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(pages[0].interval, 0);
    EXPECT_EQ(pages[0].choices[1].alarmThreshold, kLargeChanges);
    EXPECT_EQ(pages[1].address.kind, AddressKind::Ftp);
    EXPECT_EQ(pages[2].address.kind, AddressKind::NotWeb);
    EXPECT_EQ(pages[2].entries, (std::vector<std::size_t>{3}));
    EXPECT_EQ(pages[3].interval, kHourly);
    EXPECT_EQ(pages[3].choices[0].notes.size(), 1u);
}

}  // namespace
}  // namespace orvelle::check
