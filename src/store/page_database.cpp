/*
 * Keeps the watched pages in one SQLite file. Open sets up WAL and migrates the schema. The
 * loaders read a page's row, its notices and recent checks, its texts and its changes. The savers
 * write a whole check, a bare state, a mark as seen, a prune or an import, each in one write
 * transaction. Every public method takes mutex_ around the one connection_. The private helpers
 * (SavePageRow, ReplaceNotices, SaveText, AddCheckRecord, AddChange) take no lock, so they run
 * only inside a caller that holds it and has a transaction open. kStateColumns fixes one column
 * order that the SELECT list, ReadStateColumns and SavePageRow's bind numbers all share.
 */
#include "store/page_database.h"

#include "check/check_history.h"
#include "check/pending_notices.h"
#include "check/utf8_bytes.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace orvelle::store {
namespace {

// Turns retention days into a cutoff: with checks kept 90 days, the cutoff is now minus 7,776,000
// seconds.
constexpr std::int64_t kSecondsPerDay = 86400;

// The text that the table "checks" holds for each outcome, used both ways: AddCheckRecord writes
// the name and LoadPage maps it back.
constexpr std::pair<check::CheckRecord::Outcome, std::string_view> kOutcomeNames[] = {
    {check::CheckRecord::Outcome::Unchanged, "unchanged"},
    {check::CheckRecord::Outcome::Changed, "changed"},
    {check::CheckRecord::Outcome::Failed, "failed"},
};

// The state's columns of "pages", in the order SavePageRow binds them.
constexpr std::string_view kStateColumns[] = {
    "address",     "last_check",    "result",     "detail",        "change_size", "failures_in_row",
    "unreachable_reported", "jitter_permille", "etag", "last_modified", "fetched_hash", "fetched_bytes",
    "truncated",   "history_reset", "text_length", "failing_since", "browser_open_failed_at",
};

// Joins the columns with ", " and puts no separator before the first, giving "address, last_check,
// …, browser_open_failed_at".
std::string StateColumnList() {
    std::string list;
    for (const std::string_view column : kStateColumns) list.append(list.empty() ? "" : ", ").append(column);
    return list;
}

// A size or count that SQLite's signed integers cannot hold stays at the largest they can.
std::int64_t Signed(std::uint64_t value) {
    // UINT64_MAX, for example, is stored as INT64_MAX rather than wrapping to a negative number.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(value, INT64_MAX));
}

// The reverse of Signed: a negative stored value reads as 0 rather than as a huge size.
std::size_t Unsigned(std::int64_t value) { return value < 0 ? 0 : static_cast<std::size_t>(value); }

// A column of the state that a hand-edited database holds as something else reads as its default.
void ReadStateColumns(const Statement& row, check::PageState& state) {
    // c walks the columns in kStateColumns order, so the statement must begin with
    // StateColumnList(). Reading one column too few or too many shifts every later field.
    int c = 0;
    state.address = row.Text(c++);
    state.lastCheck = row.Int(c++);
    // A result name that ResultNamed does not know reads as Never.
    state.result = check::ResultNamed(row.Utf8(c++)).value_or(check::CheckResult::Never);
    state.detail = row.Text(c++);
    state.changeSize = Unsigned(row.Int(c++));
    // Clamped so that a value outside 0…INT32_MAX cannot overflow the int.
    state.failuresInRow = static_cast<int>(std::clamp<std::int64_t>(row.Int(c++), 0, INT32_MAX));
    state.unreachableReported = row.Int(c++) != 0;
    // Permille stays within 0…1000: a stored 1500 reads as 1000 and a stored −3 as 0.
    state.jitterPermille = static_cast<int>(std::clamp<std::int64_t>(row.Int(c++), 0, 1000));
    state.etag = row.Text(c++);
    state.lastModified = row.Text(c++);
    state.fetchedHash = row.Text(c++);
    state.fetchedBytes = Unsigned(row.Int(c++));
    state.truncated = row.Int(c++) != 0;
    state.historyReset = row.Int(c++) != 0;
    state.textLength = Unsigned(row.Int(c++));
    state.failingSince = row.Int(c++);
    state.browserOpenFailedAt = row.Int(c++);
}

}  // namespace

// On any failure the half-built database is dropped with the unique_ptr and nullptr is returned.
std::unique_ptr<PageDatabase> PageDatabase::Open(const std::string& utf8Path, OpenProblem& problem, std::string& detail) {
    // The constructor is private, so make_unique cannot reach it, and plain new is used instead.
    std::unique_ptr<PageDatabase> database(new PageDatabase());
    Connection& connection = database->connection_;
    // Cleared first, so that a caller reusing its variables sees None and an empty detail on
    // success.
    problem = OpenProblem::None;
    detail.clear();
    if (connection.Open(utf8Path) != SQLITE_OK) {
        problem = OpenProblem::CannotOpen;
        detail = connection.ErrorText();
        return nullptr;
    }
    // A file SQLite could open for reading only (its read-only attribute, a share without write
    // access) would take every check and store none of them.
    if (connection.ReadOnly()) {
        // SQLite has no error text for this case, so detail stays empty.
        problem = OpenProblem::ReadOnly;
        return nullptr;
    }
    // WAL: a check's commit appends to the log instead of rewriting pages in place twice, and
    // readers (the report, Orvelle's list) never wait for a writer. synchronous=NORMAL is safe
    // with WAL: a crash of the program loses nothing committed, and a power cut at worst the last
    // commits, never the database's consistency; FULL would flush the disk on every check.
    // The busy timeout first: switching to WAL waits for another process's lock as well.
    const bool waits = connection.Exec(("PRAGMA busy_timeout = " + std::to_string(kBusyTimeoutMs)).c_str()) == SQLITE_OK;
    Statement journal(connection, "PRAGMA journal_mode = WAL");
    const bool wal = waits && journal.Step() == SQLITE_ROW && journal.Utf8(0) == "wal";
    journal.Reset();
    if (!wal || connection.Exec("PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON") != SQLITE_OK) {
        problem = OpenProblem::CannotSetUp;
        detail = connection.ErrorText();
        return nullptr;
    }
    // Migrate creates or upgrades the tables. TooNew carries no detail, since it is no SQLite
    // error.
    switch (Migrate(connection)) {
    case MigrationResult::Done: return database;
    case MigrationResult::TooNew: problem = OpenProblem::TooNew; return nullptr;
    case MigrationResult::Failed:
        problem = OpenProblem::CannotSetUp;
        detail = connection.ErrorText();
        return nullptr;
    }
    // Reached only for a value outside the three the switch handles.
    return nullptr;
}

std::string PageDatabase::LastError() {
    std::lock_guard lock(mutex_);
    return lastFailure_;
}

std::optional<StoredPage> PageDatabase::LoadPage(const std::u16string& key) {
    std::lock_guard lock(mutex_);
    std::string readFailure;  // a read stores nothing: its end is no failure to report
    // A read transaction, so that the page row, its notices and its checks all come from one
    // snapshot even while another process writes.
    Transaction read(connection_, kRead, readFailure);
    Statement page(connection_, "SELECT " + StateColumnList() +
                                    ", imported_at"
                                    // A fetched text of another size than its state says was damaged.
                                    ", EXISTS (SELECT 1 FROM texts WHERE page = key AND kind = 'fetched'"
                                    " AND octet_length(text) = fetched_bytes)"
                                    ", EXISTS (SELECT 1 FROM texts WHERE page = key AND kind = 'seen')"
                                    " FROM pages WHERE key = ?1");
    // No row: the key is unknown, and nullopt tells the caller so.
    if (page.Bind(1, key).Step() != SQLITE_ROW) return std::nullopt;
    StoredPage stored;
    ReadStateColumns(page, stored.state);
    // The three extra columns follow the state's 17: imported_at at index 17, the fetched-text
    // test at 18, the seen-text test at 19.
    constexpr int kAfterState = static_cast<int>(std::size(kStateColumns));
    stored.importedAt = page.Int(kAfterState);
    stored.haveFetchedText = page.Int(kAfterState + 1) != 0;
    stored.haveSeenText = page.Int(kAfterState + 2) != 0;

    // rowid order returns the notices in the order ReplaceNotices inserted them, which is the
    // vector's order.
    Statement notices(connection_, "SELECT kind, open_browser, title, message FROM notices WHERE page = ?1 ORDER BY rowid");
    notices.Bind(1, key);
    while (notices.Step() == SQLITE_ROW) {
        const auto kind = check::NoticeKindNamed(notices.Utf8(0));
        // A notice kind that this build does not know is skipped rather than failing the whole
        // load.
        if (!kind) continue;
        check::AddPendingNotice(stored.state.pendingNotices,
                                {*kind, notices.Int(1) != 0, notices.Text(2), notices.Text(3)});
    }
    // The strip's checks, oldest first.
    Statement checks(connection_, "SELECT time, outcome, change_size FROM (SELECT id, time, outcome, change_size FROM "
                                  "checks WHERE page = ?1 ORDER BY id DESC LIMIT ?2) ORDER BY id");
    // The inner query takes the newest kHistoryLength rows by id and the outer one puts them back
    // in ascending order. With 50 checks and a length of 30, the 30 newest come back oldest first.
    checks.Bind(1, key).Bind(2, static_cast<std::int64_t>(check::kHistoryLength));
    while (checks.Step() == SQLITE_ROW) {
        // An outcome name not in kOutcomeNames leaves the record Unchanged.
        check::CheckRecord record{checks.Int(0), check::CheckRecord::Outcome::Unchanged, Unsigned(checks.Int(2))};
        for (const auto& [outcome, name] : kOutcomeNames)
            if (name == checks.Utf8(1)) record.outcome = outcome;
        // Only a Changed check has a size; any other outcome reads as 0 whatever the row holds.
        if (record.outcome != check::CheckRecord::Outcome::Changed) record.changeSize = 0;
        stored.state.history.push_back(record);
    }
    return stored;
}

std::optional<std::u16string> PageDatabase::LoadText(const std::u16string& key, const char* kind) {
    std::lock_guard lock(mutex_);
    Statement text(connection_, "SELECT text FROM texts WHERE page = ?1 AND kind = ?2");
    // One row per page and kind exists at most, since SaveText upserts on (page, kind). No row
    // gives nullopt.
    if (text.Bind(1, key).Bind(2, std::string_view(kind)).Step() != SQLITE_ROW) return std::nullopt;
    return text.Text(0);
}

std::optional<std::u16string> PageDatabase::LoadSeenText(const std::u16string& key) { return LoadText(key, "seen"); }

std::optional<std::u16string> PageDatabase::LoadFetchedText(const std::u16string& key) { return LoadText(key, "fetched"); }

bool PageDatabase::SavePageRow(const std::u16string& key, const check::PageState& state, std::int64_t importedAt) {
    // The key is ?1, imported_at is ?2, and the state columns are ?3 to ?19 in kStateColumns
    // order, so the binds below must follow that list exactly.
    std::string sql = "INSERT INTO pages (key, imported_at, " + StateColumnList() + ") VALUES (?1, ?2";
    for (std::size_t i = 0; i < std::size(kStateColumns); ++i) sql += ", ?" + std::to_string(i + 3);
    // imported_at stays what it was: only an import sets it.
    sql += ") ON CONFLICT (key) DO UPDATE SET ";
    for (std::size_t i = 0; i < std::size(kStateColumns); ++i)
        sql.append(i ? ", " : "").append(kStateColumns[i]).append(" = excluded.").append(kStateColumns[i]);
    Statement save(connection_, sql);
    save.Bind(1, key).Bind(2, importedAt);
    // A column added to kStateColumns needs its bind here at the same position, and its read in
    // ReadStateColumns.
    save.Bind(3, state.address).Bind(4, state.lastCheck).Bind(5, check::ResultName(state.result));
    save.Bind(6, state.detail).Bind(7, Signed(state.changeSize)).Bind(8, std::int64_t{state.failuresInRow});
    save.Bind(9, std::int64_t{state.unreachableReported}).Bind(10, std::int64_t{state.jitterPermille});
    save.Bind(11, state.etag).Bind(12, state.lastModified).Bind(13, state.fetchedHash);
    save.Bind(14, Signed(state.fetchedBytes)).Bind(15, std::int64_t{state.truncated});
    save.Bind(16, std::int64_t{state.historyReset}).Bind(17, Signed(state.textLength));
    save.Bind(18, state.failingSince).Bind(19, state.browserOpenFailedAt);
    return save.Run();
}

bool PageDatabase::ReplaceNotices(const std::u16string& key, const std::vector<check::PendingNotice>& notices) {
    // Deletes first, so the table ends up holding exactly the vector's notices. An empty vector
    // leaves the page with none.
    Statement clear(connection_, "DELETE FROM notices WHERE page = ?1");
    if (!clear.Bind(1, key).Run()) return false;
    Statement add(connection_, "INSERT OR REPLACE INTO notices (page, kind, open_browser, title, message) VALUES (?1, ?2, ?3, ?4, ?5)");
    for (const check::PendingNotice& notice : notices) {
        add.Bind(1, key).Bind(2, check::NoticeKindName(notice.kind)).Bind(3, std::int64_t{notice.openBrowser});
        if (!add.Bind(4, notice.title).Bind(5, notice.message).Run()) return false;
        // Reset lets the one prepared insert run again. All five values are bound anew each round.
        add.Reset();
    }
    return true;
}

bool PageDatabase::SaveText(const std::u16string& key, const char* kind, std::string_view utf8) {
    Statement save(connection_, "INSERT INTO texts (page, kind, text) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (page, kind) DO UPDATE SET text = excluded.text");
    // Upserts on (page, kind), so the page keeps one fetched and one seen text, each overwritten
    // in place.
    return save.Bind(1, key).Bind(2, std::string_view(kind)).Bind(3, utf8).Run();
}

bool PageDatabase::AddCheckRecord(const std::u16string& key, const check::CheckRecord& record) {
    Statement add(connection_, "INSERT INTO checks (page, time, outcome, change_size) VALUES (?1, ?2, ?3, ?4)");
    std::string_view outcome;
    for (const auto& [known, name] : kOutcomeNames)
        if (known == record.outcome) outcome = name;
    // The outcome is written as its kOutcomeNames text, the same name LoadPage matches when
    // reading.
    return add.Bind(1, key).Bind(2, record.time).Bind(3, outcome).Bind(4, Signed(record.changeSize)).Run();
}

std::optional<std::int64_t> PageDatabase::AddChange(const std::u16string& key, std::int64_t time, std::size_t size,
                                                    const std::u16string& html) {
    Statement add(connection_, "INSERT INTO changes (page, time, size, html) VALUES (?1, ?2, ?3, ?4)");
    if (!add.Bind(1, key).Bind(2, time).Bind(3, Signed(size)).Bind(4, html).Run()) return std::nullopt;
    // The new row's id. SaveCheck and Import store it as pages.unseen_change, and AddDeliveries
    // links alarms to it.
    return sqlite3_last_insert_rowid(connection_.Raw());
}

bool PageDatabase::SaveCheck(const std::u16string& key, check::PageCheck& check,
                             const std::vector<check::OutgoingAlarm>& outgoing) {
    std::lock_guard lock(mutex_);
    check::PageState& state = check.state;
    std::optional<std::string> fetched;
    if (check.newFetched) {
        // Converted once, before SavePageRow runs, so that fetched_bytes holds the UTF-8 byte
        // count. This is the same measure that LoadPage's octet_length test compares against.
        fetched = check::ToUtf8(*check.newFetched);
        state.fetchedBytes = fetched->size();
    }
    Transaction write(connection_, kWrite, lastFailure_);
    // imported_at 0 only takes effect for a new row; for an existing page the upsert keeps its
    // import time.
    if (!write.Began() || !SavePageRow(key, state, 0) || !ReplaceNotices(key, state.pendingNotices)) return false;
    if (fetched && !SaveText(key, "fetched", *fetched)) return false;
    if (check.newSeen && !SaveText(key, "seen", check::ToUtf8(*check.newSeen))) return false;
    // The change against the seen text as the report shows it, made while the diff was at hand,
    // so that the report never needs the texts. A new text without one is the seen text again.
    std::optional<std::int64_t> unseen;
    // A change is stored only when there is html for it and a non-zero size.
    const bool changeNow = check.changeHtml && state.changeSize > 0;
    if (changeNow && !(unseen = AddChange(key, state.lastCheck, state.changeSize, *check.changeHtml))) return false;
    // A new fetched text with no change sets unseen_change to NULL, so the report no longer points
    // at an older change.
    if (changeNow || check.newFetched) {
        Statement mark(connection_, "UPDATE pages SET unseen_change = ?2 WHERE key = ?1");
        mark.Bind(1, key);
        unseen ? mark.Bind(2, *unseen) : mark.BindNull(2);
        if (!mark.Run()) return false;
    }
    // The check the evaluation just added to the strip; a page that cannot be checked adds none.
    const bool tried = state.result != check::CheckResult::Never && state.result != check::CheckResult::NotCheckable;
    // Only the newest history entry is appended, because the earlier ones already sit in the table
    // from previous checks.
    if (tried && !state.history.empty() && !AddCheckRecord(key, state.history.back())) return false;
    // Each early return skips Commit, so none of the steps above is stored.
    if (!AddDeliveries(outgoing, unseen)) return false;
    return write.Commit();
}

bool PageDatabase::SaveState(const std::u16string& key, const check::PageState& state) {
    std::lock_guard lock(mutex_);
    Transaction write(connection_, kWrite, lastFailure_);
    // Touches neither the texts, nor the checks, nor unseen_change.
    return write.Began() && SavePageRow(key, state, 0) && ReplaceNotices(key, state.pendingNotices) && write.Commit();
}

bool PageDatabase::MarkSeen(const std::u16string& key) {
    std::lock_guard lock(mutex_);
    Transaction write(connection_, kWrite, lastFailure_);
    if (!write.Began()) return false;
    Statement seen(connection_, "UPDATE texts SET text = fetched.text FROM (SELECT text FROM texts WHERE page = ?1 AND "
                                "kind = 'fetched') AS fetched WHERE texts.page = ?1 AND texts.kind = 'seen' AND "
                                "texts.text IS NOT fetched.text");
    if (!seen.Bind(1, key).Run()) return false;
    // No row changed means there was nothing unseen, and false is returned without Commit.
    if (sqlite3_changes(connection_.Raw()) == 0) return false;
    // The change row itself stays; with unseen_change NULL, it now counts among the earlier
    // changes.
    Statement page(connection_, "UPDATE pages SET change_size = 0, unseen_change = NULL WHERE key = ?1");
    return page.Bind(1, key).Run() && write.Commit();
}

std::optional<std::u16string> PageDatabase::LoadChangeHtml(const std::u16string& key) {
    std::lock_guard lock(mutex_);
    // The join matches only the change that unseen_change names. A NULL link yields no row and so
    // nullopt.
    Statement change(connection_, "SELECT html FROM changes JOIN pages ON changes.id = pages.unseen_change WHERE pages.key = ?1");
    if (change.Bind(1, key).Step() != SQLITE_ROW) return std::nullopt;
    return change.Text(0);
}

std::vector<check::ChangeRecord> PageDatabase::LoadEarlierChanges(const std::u16string& key, std::size_t limit) {
    std::lock_guard lock(mutex_);
    Statement changes(connection_, "SELECT time, size, html FROM changes WHERE page = ?1 AND id IS NOT "
                                   "(SELECT unseen_change FROM pages WHERE key = ?1) ORDER BY time DESC, id DESC LIMIT ?2");
    changes.Bind(1, key);
    // SQLite's LIMIT is signed; a negative one means none.
    changes.Bind(2, limit > static_cast<std::size_t>(INT64_MAX) ? std::int64_t{-1} : static_cast<std::int64_t>(limit));
    std::vector<check::ChangeRecord> earlier;
    while (changes.Step() == SQLITE_ROW) earlier.push_back({changes.Int(0), Unsigned(changes.Int(1)), changes.Text(2)});
    return earlier;
}

std::size_t PageDatabase::CountEarlierChanges(const std::u16string& key) {
    std::lock_guard lock(mutex_);
    // Applies the same filter as LoadEarlierChanges without its limit, so the two agree on what
    // counts as earlier.
    Statement count(connection_, "SELECT count(*) FROM changes WHERE page = ?1 AND id IS NOT "
                                 "(SELECT unseen_change FROM pages WHERE key = ?1)");
    count.Bind(1, key);
    return count.Step() == SQLITE_ROW ? Unsigned(count.Int(0)) : 0;
}

Retention PageDatabase::ReadRetention() {
    std::lock_guard lock(mutex_);
    // Starts from the struct's defaults (365 and 90 days); a settings row replaces only its own
    // value.
    Retention retention;
    Statement read(connection_, "SELECT name, value FROM settings WHERE name IN ('changes_kept_days', 'checks_kept_days')");
    while (read.Step() == SQLITE_ROW)
        (read.Utf8(0) == "changes_kept_days" ? retention.changesDays : retention.checksDays) = read.Int(1);
    return retention;
}

bool PageDatabase::Prune(std::int64_t now) {
    // Read before taking the lock, because ReadRetention locks mutex_ itself.
    const Retention retention = ReadRetention();
    std::lock_guard lock(mutex_);
    Transaction write(connection_, kWrite, lastFailure_);
    if (!write.Began()) return false;
    if (retention.changesDays > 0) {
        Statement changes(connection_, "DELETE FROM changes WHERE time < ?1 AND id NOT IN "
                                       "(SELECT unseen_change FROM pages WHERE unseen_change IS NOT NULL)");
        // With 365 days kept, every change older than now − 31,536,000 goes, except any that a
        // page still names as its unseen change.
        if (!changes.Bind(1, now - retention.changesDays * kSecondsPerDay).Run()) return false;
    }
    if (retention.checksDays > 0) {
        Statement checks(connection_, "DELETE FROM checks WHERE time < ?1 AND id NOT IN (SELECT recent.id FROM checks AS "
                                      "recent WHERE recent.page = checks.page ORDER BY recent.id DESC LIMIT ?2)");
        // The correlated subquery keeps each page's newest kHistoryLength checks however old they
        // are, so the strip LoadPage shows never loses entries.
        checks.Bind(1, now - retention.checksDays * kSecondsPerDay).Bind(2, static_cast<std::int64_t>(check::kHistoryLength));
        if (!checks.Run()) return false;
    }
    Statement dropped(connection_, "DELETE FROM deliveries WHERE state IN ('expired', 'interrupted') AND dropped_at < ?1");
    // Expired and interrupted deliveries stay visible for kDroppedDeliveryShownSeconds after they
    // were dropped, and then go.
    if (!dropped.Bind(1, now - check::kDroppedDeliveryShownSeconds).Run()) return false;
    return write.Commit();
}

bool PageDatabase::LimitSize(std::int64_t pages) {
    std::lock_guard lock(mutex_);
    Statement limit(connection_, "PRAGMA max_page_count = " + std::to_string(pages));
    return limit.Step() == SQLITE_ROW;
}

bool PageDatabase::OldFoldersImported() {
    std::lock_guard lock(mutex_);
    Statement read(connection_, "SELECT 1 FROM meta WHERE name = 'old_folders_imported'");
    return read.Step() == SQLITE_ROW;
}

bool PageDatabase::Import(const std::function<bool(ImportedPage& page)>& next, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction write(connection_, kWrite, lastFailure_);
    if (!write.Began()) return false;
    // Asked again inside the transaction: of two companions starting at once, one imports.
    Statement imported(connection_, "SELECT 1 FROM meta WHERE name = 'old_folders_imported'");
    // The mark already exists, so another run finished the import. Returning true commits nothing
    // and writes nothing.
    if (imported.Step() == SQLITE_ROW) return true;
    // page is reset to {} after each round, so optional texts from the previous page cannot carry
    // over.
    for (ImportedPage page; next(page); page = {}) {
        Statement known(connection_, "SELECT 1 FROM pages WHERE key = ?1");
        // A page the database already holds keeps its stored data, and the folder's copy is
        // ignored.
        if (known.Bind(1, page.key).Step() == SQLITE_ROW) continue;
        // now becomes imported_at for each new page.
        if (!SavePageRow(page.key, page.state, now) || !ReplaceNotices(page.key, page.state.pendingNotices)) return false;
        if (page.fetchedUtf8 && !SaveText(page.key, "fetched", *page.fetchedUtf8)) return false;
        if (page.seenUtf8 && !SaveText(page.key, "seen", *page.seenUtf8)) return false;
        // The whole imported history is written here, unlike SaveCheck, which appends only the
        // newest record.
        for (const check::CheckRecord& record : page.state.history)
            if (!AddCheckRecord(page.key, record)) return false;
        if (page.changeHtml && page.state.changeSize > 0) {
            const auto change = AddChange(page.key, page.state.lastCheck, page.state.changeSize, *page.changeHtml);
            if (!change) return false;
            Statement mark(connection_, "UPDATE pages SET unseen_change = ?2 WHERE key = ?1");
            if (!mark.Bind(1, page.key).Bind(2, *change).Run()) return false;
        }
    }
    // The mark is set even when next handed over no page at all. Its value is the import time as
    // text.
    Statement done(connection_, "INSERT OR REPLACE INTO meta (name, value) VALUES ('old_folders_imported', ?1)");
    return done.Bind(1, std::to_string(now)).Run() && write.Commit();
}

}  // namespace orvelle::store
