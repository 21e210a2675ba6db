/*
 * Checks how the list of notices waiting to be shown is kept: one per kind, and only the notices
 * already shown are removed.
 */
#include "check/pending_notices.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

using Kind = PendingNotice::Kind;

// Adding a second change notice drops the first and appends the new one behind the unreachable
// notice.
TEST(PendingNoticesTest, OneOfEachKindTheNewestAndOnlyTheShownAreTakenOut) {
    std::vector<PendingNotice> pending;
    AddPendingNotice(pending, {Kind::Change, true, u"alt", u"1"});
    AddPendingNotice(pending, {Kind::Unreachable, false, u"weg", u"2"});
    AddPendingNotice(pending, {Kind::Change, true, u"neu", u"3"});
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].title, u"weg");
    EXPECT_EQ(pending[1].title, u"neu");

    // A notice stored after the shown ones (by another run) stays.
    const std::vector<PendingNotice> shown = {{Kind::Change, true, u"alt", u"1"}, {Kind::Unreachable, false, u"weg", u"2"}};
    // Notices are matched by content, not by kind alone, so "neu" survives even though a change
    // notice was among those shown.
    RemoveShownNotices(pending, shown);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, u"neu");
}

}  // namespace
}  // namespace orvelle::check
