/*
 * Tests PageDatabase, the SQLite store of page checks. Each test gets a fresh temporary folder
 * named after it, opens the store with Open (which reports an OpenProblem and a detail text) and
 * checks results through the store's API and through a raw Connection beside it. The tests cover
 * schema versioning and WAL mode, round trips of state and texts, the capped strip of recent
 * checks, and unseen changes turning into earlier ones. They also cover saves that fail leaving
 * nothing behind, pruning by retention, the queue of alarms to deliver with its states and expiry,
 * and importing pages.
 */
#include "store/page_database.h"

#include "check/check_history.h"
#include "check/utf8_bytes.h"
#include "store/schema.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace orvelle::store {
namespace {

namespace fs = std::filesystem;

class PageDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the test so tests do not share files; remove_all first clears
        // whatever an earlier aborted run left.
        folder_ = fs::temp_directory_path() / (std::string("orvelle_store_") + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = (folder_ / kDatabaseName).string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<PageDatabase> OpenDatabase() {
        PageDatabase::OpenProblem problem;
        std::string detail;
        auto database = PageDatabase::Open(path_, problem, detail);
        // A failed open is reported with its detail text; the pointer returned may then be null.
        EXPECT_EQ(problem, PageDatabase::OpenProblem::None) << detail;
        return database;
    }

    // A raw connection beside the store's, as another program (or the sqlite3 shell) would have.
    void RawExec(const char* sql) {
        // The raw connection closes when the function returns, after the store's own connection
        // has seen nothing of it; tests use this to change the schema or settings, or to add
        // triggers.
        Connection raw;
        ASSERT_EQ(raw.Open(path_), 0);
        ASSERT_EQ(raw.Exec(sql), 0) << raw.ErrorText();
    }

    fs::path folder_;
    std::string path_;
};

// A check as EvaluateCheck leaves it: its result recorded in the strip.
check::PageCheck CheckAt(std::int64_t time, check::CheckResult result, std::size_t changeSize = 0) {
    check::PageCheck check;
    check.state.address = u"http://example.test/";
    check.state.lastCheck = time;
    check.state.result = result;
    check.state.changeSize = changeSize;
    // RecordCheck adds this check's entry to the state's history strip, so the state looks like
    // one a check has just produced.
    check::RecordCheck(check.state);
    return check;
}

TEST_F(PageDatabaseTest, CreatesItsTablesOnceAndRefusesADatabaseOfALaterVersion) {
    // The first open creates the tables; resetting closes the store before the raw connection
    // reads the file.
    OpenDatabase().reset();
    {
        Connection raw;
        ASSERT_EQ(raw.Open(path_), 0);
        Statement version(raw, "PRAGMA user_version");
        // 100 is SQLite's code for a row being ready.
        ASSERT_EQ(version.Step(), 100);
        EXPECT_EQ(version.Int(0), SchemaVersion());
        Statement journal(raw, "PRAGMA journal_mode");
        ASSERT_EQ(journal.Step(), 100);
        EXPECT_EQ(journal.Utf8(0), "wal");
    }
    // Opening again runs no step twice (a step's CREATE TABLE would fail).
    ASSERT_TRUE(OpenDatabase());
    // A user_version one above SchemaVersion marks the file as written by a later version, so Open
    // returns null with TooNew.
    RawExec(("PRAGMA user_version = " + std::to_string(SchemaVersion() + 1)).c_str());
    PageDatabase::OpenProblem problem;
    std::string detail;
    EXPECT_FALSE(PageDatabase::Open(path_, problem, detail));
    EXPECT_EQ(problem, PageDatabase::OpenProblem::TooNew);
}

TEST_F(PageDatabaseTest, AFolderInTheDatabasesPlaceIsSaid) {
    // A directory in the database file's place makes Open fail with CannotOpen and a non-empty
    // detail.
    fs::create_directories(path_);
    PageDatabase::OpenProblem problem;
    std::string detail;
    EXPECT_FALSE(PageDatabase::Open(path_, problem, detail));
    EXPECT_EQ(problem, PageDatabase::OpenProblem::CannotOpen);
    EXPECT_FALSE(detail.empty());
}

TEST_F(PageDatabaseTest, EveryFieldOfTheStateComesBackAsStored) {
    auto database = OpenDatabase();
    check::PageCheck check = CheckAt(1700000000, check::CheckResult::Changed, 42);
    check::PageState& state = check.state;
    // state is a reference into check, so the fields set here and what SaveCheck writes back are
    // what the loaded state is compared against.
    state.address = u"http://example.test/ä?x=1";
    state.detail = u"Zeitüberschreitung";
    state.failuresInRow = 2;
    state.unreachableReported = true;
    state.jitterPermille = 77;
    state.etag = u"\"abc\"";
    state.lastModified = u"Mon, 14 Dec 2026 02:00:00 GMT";
    state.fetchedHash = u"0123456789abcdef";
    state.truncated = true;
    state.textLength = 5;
    state.failingSince = 1699990000;
    state.browserOpenFailedAt = 1699999999;
    state.pendingNotices = {{check::PendingNotice::Kind::Unreachable, false, u"Nicht erreichbar", u"a"},
                            {check::PendingNotice::Kind::Change, true, u"Geändert", u"b\tc"}};
    // The text includes a character outside the BMP, written as a surrogate pair in UTF-16.
    check.newFetched = u"Hallo Welt \U0001F600";
    check.newSeen = u"Hallo";
    check.changeHtml = u"<ins>Welt</ins>";
    ASSERT_TRUE(database->SaveCheck(u"key1", check));
    // SaveCheck sets fetchedBytes to the UTF-8 length of the new fetched text.
    EXPECT_EQ(state.fetchedBytes, check::ToUtf8(*check.newFetched).size());

    const auto stored = database->LoadPage(u"key1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->state, state);
    EXPECT_TRUE(stored->haveFetchedText && stored->haveSeenText);
    EXPECT_EQ(database->LoadFetchedText(u"key1"), check.newFetched);
    EXPECT_EQ(database->LoadSeenText(u"key1"), check.newSeen);
    EXPECT_EQ(database->LoadChangeHtml(u"key1"), check.changeHtml);
    // An unknown key loads as empty.
    EXPECT_FALSE(database->LoadPage(u"other"));
}

TEST_F(PageDatabaseTest, TheStripHoldsTheLastChecksAndAPageThatCannotBeCheckedAddsNone) {
    auto database = OpenDatabase();
    check::PageState state;
    for (int i = 0; i < 35; ++i) {
        check::PageCheck check;
        check.state = state;
        check.state.lastCheck = 1000 + i;
        check.state.result = i % 3 == 0 ? check::CheckResult::Failed : check::CheckResult::Unchanged;
        check::RecordCheck(check.state);
        ASSERT_TRUE(database->SaveCheck(u"p", check));
        // The state is carried forward, so each RecordCheck adds to the strip of the checks before
        // it; after 35 checks it holds only the last kHistoryLength.
        state = check.state;
    }
    EXPECT_EQ(database->LoadPage(u"p")->state.history, state.history);
    ASSERT_EQ(state.history.size(), check::kHistoryLength);

    check::PageCheck notCheckable;
    notCheckable.state = state;
    notCheckable.state.lastCheck = 2000;
    notCheckable.state.result = check::CheckResult::NotCheckable;
    // A NotCheckable result is saved but adds no strip entry.
    ASSERT_TRUE(database->SaveCheck(u"p", notCheckable));
    EXPECT_EQ(database->LoadPage(u"p")->state.history, state.history);

    // A page that starts afresh (its texts were damaged) still shows the checks that were made.
    check::PageCheck fresh = CheckAt(3000, check::CheckResult::First);
    fresh.state.historyReset = true;
    ASSERT_TRUE(database->SaveCheck(u"p", fresh));
    // A reset page's strip keeps the earlier checks: the oldest entry drops out and the fresh
    // check's single entry is appended.
    state.history.erase(state.history.begin());
    state.history.push_back(fresh.state.history.back());
    EXPECT_EQ(database->LoadPage(u"p")->state.history, state.history);
}

TEST_F(PageDatabaseTest, ChangesBecomeEarlierOnesWhenANewerComesOrTheyAreSeen) {
    auto database = OpenDatabase();
    check::PageCheck first = CheckAt(100, check::CheckResult::First);
    first.newFetched = first.newSeen = u"a";
    ASSERT_TRUE(database->SaveCheck(u"p", first));
    // The first check's fetched text equals its seen text, so there is nothing to mark.
    EXPECT_FALSE(database->MarkSeen(u"p"));  // nothing unseen

    check::PageCheck a = CheckAt(200, check::CheckResult::Changed, 1);
    a.newFetched = u"a b";
    a.changeHtml = u"A";
    ASSERT_TRUE(database->SaveCheck(u"p", a));
    check::PageCheck b = CheckAt(300, check::CheckResult::Changed, 2);
    b.newFetched = u"a b c";
    b.changeHtml = u"B";
    ASSERT_TRUE(database->SaveCheck(u"p", b));
    EXPECT_EQ(database->LoadChangeHtml(u"p"), u"B");
    // When B arrives, A leaves the current change and is kept as an earlier one with its time 200,
    // size 1 and HTML.
    EXPECT_EQ(database->LoadEarlierChanges(u"p"), (std::vector<check::ChangeRecord>{{200, 1, u"A"}}));

    // MarkSeen makes the last fetched text the seen one, sets changeSize to 0 and moves the
    // current change B to the front of the earlier ones, which are listed newest first.
    ASSERT_TRUE(database->MarkSeen(u"p"));
    EXPECT_EQ(database->LoadSeenText(u"p"), u"a b c");
    EXPECT_EQ(database->LoadPage(u"p")->state.changeSize, 0u);
    EXPECT_FALSE(database->LoadChangeHtml(u"p"));
    EXPECT_EQ(database->LoadEarlierChanges(u"p"), (std::vector<check::ChangeRecord>{{300, 2, u"B"}, {200, 1, u"A"}}));
    // The second argument limits the list, so 1 gives only the newest, B.
    EXPECT_EQ(database->LoadEarlierChanges(u"p", 1), (std::vector<check::ChangeRecord>{{300, 2, u"B"}}));
    EXPECT_EQ(database->CountEarlierChanges(u"p"), 2u);
    EXPECT_FALSE(database->MarkSeen(u"p"));

    // Back to the seen text: no unseen change, and the earlier ones stay.
    check::PageCheck back = CheckAt(400, check::CheckResult::Changed, 0);
    // Fetching exactly the seen text again, with change size 0, leaves no current change, and the
    // earlier changes stay.
    back.newFetched = u"a b c";
    ASSERT_TRUE(database->SaveCheck(u"p", back));
    EXPECT_FALSE(database->LoadChangeHtml(u"p"));
    EXPECT_EQ(database->LoadEarlierChanges(u"p").size(), 2u);
}

TEST_F(PageDatabaseTest, ACheckThatFailsHalfWayStoresNothingOfIt) {
    auto database = OpenDatabase();
    check::PageCheck first = CheckAt(100, check::CheckResult::First);
    first.newFetched = first.newSeen = u"alt";
    ASSERT_TRUE(database->SaveCheck(u"p", first));
    const check::PageState before = database->LoadPage(u"p")->state;

    // The last write of the check (its strip entry) fails after the state, text and change.
    RawExec("CREATE TRIGGER refuse BEFORE INSERT ON checks BEGIN SELECT RAISE(ABORT, 'refused'); END");
    check::PageCheck changed = CheckAt(200, check::CheckResult::Changed, 3);
    changed.newFetched = u"neu";
    changed.changeHtml = u"N";
    changed.state.pendingNotices = {{check::PendingNotice::Kind::Change, false, u"t", u"m"}};
    EXPECT_FALSE(database->SaveCheck(u"p", changed));
    // Nothing of the failed save remains: state, fetched text, current change and earlier changes
    // are all as they were before it.
    EXPECT_EQ(database->LoadPage(u"p")->state, before);
    EXPECT_EQ(database->LoadFetchedText(u"p"), u"alt");
    EXPECT_FALSE(database->LoadChangeHtml(u"p"));
    EXPECT_TRUE(database->LoadEarlierChanges(u"p").empty());
}

TEST_F(PageDatabaseTest, AFullDiskFailsTheCheckAndKeepsTheLastStoredOne) {
    auto database = OpenDatabase();
    check::PageCheck first = CheckAt(100, check::CheckResult::First);
    first.newFetched = first.newSeen = u"klein";
    ASSERT_TRUE(database->SaveCheck(u"p", first));
    // After LimitSize(1) the file cannot grow, so the save of a 100000-character text fails with
    // an error mentioning "full", and the last stored check is left intact.
    ASSERT_TRUE(database->LimitSize(1));  // no room beyond what is there
    check::PageCheck big = CheckAt(200, check::CheckResult::Changed, 100000);
    big.newFetched = std::u16string(100000, u'x');
    big.changeHtml = u"X";
    EXPECT_FALSE(database->SaveCheck(u"p", big));
    EXPECT_NE(database->LastError().find("full"), std::string::npos) << database->LastError();
    EXPECT_EQ(database->LoadFetchedText(u"p"), u"klein");
    EXPECT_EQ(database->LoadPage(u"p")->state.result, check::CheckResult::First);
}

TEST_F(PageDatabaseTest, PruningKeepsTheUnseenChangeAndEachPagesStrip) {
    auto database = OpenDatabase();
    constexpr std::int64_t kDay = 86400, kNow = 1000 * kDay;
    // Old checks, more than a strip's length of them; the last one an unseen change.
    for (int i = 0; i < 40; ++i) {
        // 40 changes 400 days before kNow, one second apart; each fetched text differs from the
        // one before, and the last stays an unseen change.
        check::PageCheck check = CheckAt(kNow - 400 * kDay + i, check::CheckResult::Changed, 1);
        check.newFetched = std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
        check.changeHtml = u"c";
        ASSERT_TRUE(database->SaveCheck(u"old", check));
    }
    check::PageCheck recent = CheckAt(kNow - kDay, check::CheckResult::Unchanged);
    ASSERT_TRUE(database->SaveCheck(u"new", recent));
    ASSERT_TRUE(database->Prune(kNow));
    EXPECT_EQ(database->LoadPage(u"old")->state.history.size(), check::kHistoryLength);
    EXPECT_TRUE(database->LoadChangeHtml(u"old"));
    // Pruning removes the earlier changes older than the 365-day retention, but keeps the current
    // unseen change and kHistoryLength strip rows for the page.
    EXPECT_TRUE(database->LoadEarlierChanges(u"old").empty());
    EXPECT_EQ(database->LoadPage(u"new")->state.history.size(), 1u);
    {
        Connection raw;
        ASSERT_EQ(raw.Open(path_), 0);
        Statement count(raw, "SELECT count(*) FROM checks WHERE page = 'old'");
        ASSERT_EQ(count.Step(), 100);
        EXPECT_EQ(count.Int(0), static_cast<std::int64_t>(check::kHistoryLength));
    }
    // The retention is the settings table's: 0 keeps for ever.
    RawExec("UPDATE settings SET value = 0 WHERE name = 'checks_kept_days'");
    EXPECT_EQ(database->ReadRetention().checksDays, 0);
    EXPECT_EQ(database->ReadRetention().changesDays, 365);
}

// An alarm of the page "p" for one channel, as the pass makes it.
check::OutgoingAlarm Outgoing(check::DeliveryChannel channel, std::int64_t created, check::Alarm::Kind kind) {
    check::OutgoingAlarm row;
    row.page = u"p";
    row.channel = channel;
    // Only Push rows carry an address, and a row's alarm fields depend on its kind, so rows of
    // different kinds or channels compare unequal.
    if (channel == check::DeliveryChannel::Push) row.pushAddress = u"https://push.example.test/orvelle";
    row.created = created;
    row.alarm = {kind, 0, kind == check::Alarm::Kind::Change ? 7u : 0u, false, true,
                 kind == check::Alarm::Kind::Unreachable ? u"die Seite wurde nicht gefunden (HTTP-Status 404)" : u"",
                 kind == check::Alarm::Kind::Unreachable};
    row.entryName = u"Preise";
    row.address = u"example.test/preise";
    return row;
}

TEST_F(PageDatabaseTest, AlarmsToSendAreStoredWithTheirCheckAndLeaveOnceEach) {
    // A database of the version before the queue takes it on when opened.
    OpenDatabase().reset();
    // Dropping the deliveries table and setting user_version to 1 makes the file look older;
    // reopening must bring the table back.
    RawExec("DROP TABLE deliveries; PRAGMA user_version = 1");
    auto database = OpenDatabase();
    check::PageCheck first = CheckAt(100, check::CheckResult::First);
    first.newFetched = first.newSeen = u"a";
    ASSERT_TRUE(database->SaveCheck(u"p", first));

    check::PageCheck changed = CheckAt(200, check::CheckResult::Changed, 7);
    changed.newFetched = u"a b";
    changed.changeHtml = u"<ins>b</ins>";
    const std::vector<check::OutgoingAlarm> rows = {Outgoing(check::DeliveryChannel::Mail, 200, check::Alarm::Kind::Change),
                                                    Outgoing(check::DeliveryChannel::Push, 200, check::Alarm::Kind::Change)};
    // The alarm rows are saved in the same call as their check.
    ASSERT_TRUE(database->SaveCheck(u"p", changed, rows));
    check::PageCheck failed = CheckAt(300, check::CheckResult::Failed);
    ASSERT_TRUE(database->SaveCheck(u"p", failed, {Outgoing(check::DeliveryChannel::Mail, 300, check::Alarm::Kind::Unreachable)}));

    std::vector<check::OutgoingAlarm> waiting = database->WaitingDeliveries();
    ASSERT_EQ(waiting.size(), 3u);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        check::OutgoingAlarm expected = i < 2 ? rows[i] : Outgoing(check::DeliveryChannel::Mail, 300, check::Alarm::Kind::Unreachable);
        // Ids are given by the store, so each expected row takes the id it got; the rows come back
        // in the order they were saved.
        expected.id = waiting[i].id;
        EXPECT_EQ(waiting[i], expected) << i;
    }
    // Only a change's row shows the change, and the one its check found, not a later one.
    EXPECT_EQ(database->DeliveryChangeHtml(waiting[0].id), u"<ins>b</ins>");
    // The row of a failed check has no change HTML, and the change row shows the HTML of its own
    // check.
    EXPECT_FALSE(database->DeliveryChangeHtml(waiting[2].id));

    ASSERT_TRUE(database->BeginDelivery(waiting[0].id));
    // BeginDelivery claims a waiting row only once; DeliverySent then removes it from the queue.
    EXPECT_FALSE(database->BeginDelivery(waiting[0].id));  // a second run does not take it too
    ASSERT_TRUE(database->DeliverySent(waiting[0].id));
    ASSERT_TRUE(database->BeginDelivery(waiting[1].id));
    // A failed send counts one attempt, keeps the error text and leaves the row waiting again.
    ASSERT_TRUE(database->DeliveryFailed(waiting[1].id, u"Fehler beim Empfänger (HTTP-Status 503)"));
    waiting = database->WaitingDeliveries();
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].attempts, 1);
    EXPECT_EQ(waiting[0].lastError, u"Fehler beim Empfänger (HTTP-Status 503)");
    // The report names the one that failed, not the one never tried yet.
    const auto problems = database->DeliveryProblems(u"p", 0);
    // Only the row that failed is listed, not the mail that was never tried.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].id, waiting[0].id);
    EXPECT_EQ(database->PagesWithDeliveryProblems(0), std::vector<std::u16string>{u"p"});
    // Cancelling removes the row, leaving only the failed push row waiting.
    ASSERT_TRUE(database->CancelDelivery(waiting[1].id));
    EXPECT_EQ(database->WaitingDeliveries().size(), 1u);
}

TEST_F(PageDatabaseTest, ARowLeftSendingIsDroppedNotSentAgainAndOneWaitingADayExpires) {
    constexpr std::int64_t kDay = 86400, kNow = 100 * kDay;
    {
        auto database = OpenDatabase();
        check::PageCheck failed = CheckAt(kNow - 2 * kDay, check::CheckResult::Failed);
        ASSERT_TRUE(database->SaveCheck(u"p", failed, {Outgoing(check::DeliveryChannel::Mail, kNow - 2 * kDay, check::Alarm::Kind::Unreachable)}));
        check::PageCheck again = CheckAt(kNow - 60, check::CheckResult::Unchanged);
        ASSERT_TRUE(database->SaveCheck(u"p", again, {Outgoing(check::DeliveryChannel::Push, kNow - 60, check::Alarm::Kind::ReachableAgain),
                                                      Outgoing(check::DeliveryChannel::Mail, kNow - 60, check::Alarm::Kind::ReachableAgain)}));
        const auto waiting = database->WaitingDeliveries();
        ASSERT_EQ(waiting.size(), 3u);
        // The two-day-old mail fails once; the push row is claimed and never finished when the
        // store closes at the end of this block.
        ASSERT_TRUE(database->DeliveryFailed(waiting[0].id, u"Keine Verbindung"));
        ASSERT_TRUE(database->BeginDelivery(waiting[1].id));
        // The run ends here, its message perhaps on the way.
    }
    auto database = OpenDatabase();
    // After reopening, the claimed row is dropped and returned as Interrupted instead of being
    // sent again.
    const auto interrupted = database->DropInterruptedDeliveries(kNow);
    ASSERT_EQ(interrupted.size(), 1u);
    EXPECT_EQ(interrupted[0].channel, check::DeliveryChannel::Push);
    EXPECT_EQ(interrupted[0].state, check::OutgoingAlarm::State::Interrupted);
    // A row that has waited more than a day is dropped and keeps its last error; a second drop of
    // interrupted rows finds nothing.
    const auto expired = database->DropExpiredDeliveries(kNow);
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0].alarm.kind, check::Alarm::Kind::Unreachable);
    EXPECT_EQ(expired[0].lastError, u"Keine Verbindung");
    EXPECT_TRUE(database->DropInterruptedDeliveries(kNow).empty());
    // Left to send: the mail of the last hour alone.
    const auto waiting = database->WaitingDeliveries();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].channel, check::DeliveryChannel::Mail);
    EXPECT_EQ(waiting[0].alarm.kind, check::Alarm::Kind::ReachableAgain);

    // The report names the dropped ones for a week; then pruning takes them.
    EXPECT_EQ(database->DeliveryProblems(u"p", kNow - 7 * kDay).size(), 2u);
    ASSERT_TRUE(database->Prune(kNow + 6 * kDay));
    EXPECT_EQ(database->DeliveryProblems(u"p", 0).size(), 2u);
    ASSERT_TRUE(database->Prune(kNow + 8 * kDay));
    EXPECT_TRUE(database->DeliveryProblems(u"p", 0).empty());
    EXPECT_TRUE(database->PagesWithDeliveryProblems(0).empty());
    EXPECT_EQ(database->WaitingDeliveries().size(), 1u);
}

TEST_F(PageDatabaseTest, AnImportStoresEveryPageOnceAndLeavesKnownPagesAlone) {
    auto database = OpenDatabase();
    EXPECT_FALSE(database->OldFoldersImported());
    check::PageCheck known = CheckAt(500, check::CheckResult::Unchanged);
    ASSERT_TRUE(database->SaveCheck(u"known", known));

    ImportedPage page;
    page.key = u"alt";
    page.state.lastCheck = 300;
    page.state.result = check::CheckResult::Changed;
    page.state.changeSize = 4;
    page.state.history = {{100, check::CheckRecord::Outcome::Unchanged, 0}, {300, check::CheckRecord::Outcome::Changed, 4}};
    page.state.pendingNotices = {{check::PendingNotice::Kind::Change, true, u"t", u"m"}};
    page.fetchedUtf8 = "neu";
    page.seenUtf8 = "alt";
    page.changeHtml = u"<ins>neu</ins>";
    ImportedPage clash;
    clash.key = u"known";
    clash.state.lastCheck = 1;
    std::vector<ImportedPage> pages{page, clash};
    // Hands out one page per call and returns false when none are left, which ends the import.
    const auto next = [&pages](ImportedPage& taken) {
        if (pages.empty()) return false;
        taken = pages.front();
        pages.erase(pages.begin());
        return true;
    };
    // 1000 is stored as importedAt for each page the import adds.
    ASSERT_TRUE(database->Import(next, 1000));
    EXPECT_TRUE(database->OldFoldersImported());

    const auto stored = database->LoadPage(u"alt");
    ASSERT_TRUE(stored);
    // The new page keeps its whole state, and its UTF-8 seen text loads back as UTF-16 "alt".
    EXPECT_EQ(stored->state, page.state);
    EXPECT_EQ(stored->importedAt, 1000);
    EXPECT_EQ(database->LoadSeenText(u"alt"), u"alt");
    EXPECT_EQ(database->LoadChangeHtml(u"alt"), page.changeHtml);
    // The page already known is left as it was: its lastCheck stays 500 and it gets no import
    // time.
    EXPECT_EQ(database->LoadPage(u"known")->state.lastCheck, 500);
    EXPECT_EQ(database->LoadPage(u"known")->importedAt, 0);
}

}  // namespace
}  // namespace orvelle::store
