#include "check/page_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace orvelle::check {
namespace {

// Runs a pass on a simulated clock with the product's host gap and gives the start time of each
// page's request. durations: each page's request time in milliseconds, or one for every page.
// The steps are bounded: a scheduler that never hands out a page, or hands one out twice, fails
// the test instead of hanging it.
std::vector<std::int64_t> StartTimes(const std::vector<std::u16string>& hosts, std::size_t slots,
                                     const std::vector<std::int64_t>& durations) {
    PageScheduler scheduler(hosts, slots, kHostGapMilliseconds);
    std::vector<std::int64_t> starts(hosts.size(), -1);
    std::multimap<std::int64_t, std::size_t> ends;
    std::int64_t now = 0;
    std::size_t taken = 0;
    for (std::size_t step = 0; !scheduler.AllFinished(); ++step) {
        if (step > 4 * hosts.size() + 4) {
            ADD_FAILURE() << "the pass does not end";
            break;
        }
        while (const auto page = scheduler.Take(now)) {
            if (++taken > hosts.size() || starts.at(*page) != -1) {
                ADD_FAILURE() << "page " << *page << " handed out twice";
                return starts;
            }
            starts[*page] = now;
            ends.emplace(now + durations.at(durations.size() == 1 ? 0 : *page), *page);
        }
        const auto wait = scheduler.WaitBeforeNext(now);
        if (wait && *wait > 0 && (ends.empty() || now + *wait < ends.begin()->first)) {
            now += *wait;
            continue;
        }
        if (wait && *wait == 0) continue;
        if (ends.empty()) {
            ADD_FAILURE() << "pages wait, but nothing is under way and nothing becomes ready";
            break;
        }
        now = ends.begin()->first;
        scheduler.Finish(ends.begin()->second, now);
        ends.erase(ends.begin());
    }
    return starts;
}

TEST(PageSchedulerTest, ReadyHostsGoFirstAndEachHostKeepsItsGap) {
    struct Case {
        const char* what;
        std::vector<std::u16string> hosts;
        std::size_t slots;
        std::vector<std::int64_t> durations;  // one for every page, or each page's own
        std::vector<std::int64_t> starts;
    } cases[] = {
        {"neighbours share a host: the second of each waits its gap, the others do not wait for it",
         {u"a", u"a", u"b", u"b", u"c", u"c"}, kRequestsAtOnce, {100}, {0, 2100, 0, 2100, 0, 2100}},
        {"the same list interleaved takes as long", {u"a", u"b", u"c", u"a", u"b", u"c"}, kRequestsAtOnce, {100},
         {0, 0, 0, 2100, 2100, 2100}},
        {"slots bound how many go at once", {u"a", u"b", u"c", u"d", u"e"}, 2, {300}, {0, 0, 300, 300, 600}},
        {"a host in its gap lets a later page of another host go first", {u"a", u"a", u"b"}, 1, {100},
         {0, 2100, 100}},
        {"host names are compared without case", {u"Example.org", u"example.ORG"}, kRequestsAtOnce, {100}, {0, 2100}},
        {"a slow request holds its host, not the others", {u"slow", u"slow", u"x", u"y"}, 2, {5000},
         {0, 7000, 0, 5000}},
        {"one host's pages in list order", {u"h", u"h", u"h"}, kRequestsAtOnce, {0}, {0, 2000, 4000}},
        {"eight go at once, the ninth when the first ends", {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i"},
         kRequestsAtOnce, {300}, {0, 0, 0, 0, 0, 0, 0, 0, 300}},
        {"the gap counts from the end of the host's request, however long it took", {u"a", u"a", u"b"},
         kRequestsAtOnce, {700, 100, 50}, {0, 2700, 0}},
        {"the pass waits for the host that is ready first, not the last", {u"a", u"a", u"b", u"b"}, kRequestsAtOnce,
         {100, 100, 1000, 1000}, {0, 2100, 0, 3000}},
        {"nothing to check", {}, kRequestsAtOnce, {100}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(StartTimes(c.hosts, c.slots, c.durations), c.starts) << c.what;
}

TEST(PageSchedulerTest, AClockTurnedBackNeverHoldsAHostLongerThanItsGap) {
    PageScheduler scheduler({u"a", u"a"}, kRequestsAtOnce, kHostGapMilliseconds);
    ASSERT_EQ(scheduler.Take(1'000'000), 0u);
    scheduler.Finish(0, 1'000'000);
    EXPECT_FALSE(scheduler.Take(1'000'500));
    EXPECT_EQ(scheduler.WaitBeforeNext(1'000'500), 1500);
    EXPECT_EQ(scheduler.Take(10), 1u) << "an hour turned back: the gap counts as passed";
    EXPECT_FALSE(scheduler.WaitBeforeNext(10)) << "only the request under way can free a page now";
    EXPECT_TRUE(scheduler.AllTaken());
    EXPECT_FALSE(scheduler.AllFinished());
}

}  // namespace
}  // namespace orvelle::check
