#pragma once
// The companion's database: every watched page's state, its last fetched and seen texts, its
// pending notices, the checks of its history and its changes, in one SQLite file. Platform-free:
// SQLite opens the file itself (UTF-8 path), so the same code runs in the companion and natively
// in the tests.
//
// One connection serves the whole process, each call under one mutex: a page's check writes one
// short transaction, and the pass's threads spend their time on the network, not here. SQLite
// admits one writer at a time anyway, and one connection keeps one cache of pages instead of one
// per thread. Another process (a second run of the companion) waits up to the busy timeout.
#include "check/change_record.h"
#include "check/outgoing_alarm.h"
#include "check/page_check.h"
#include "check/page_state.h"
#include "store/sqlite_handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvelle::store {

inline constexpr char kDatabaseName[] = "abgleich.sqlite";
inline constexpr int kBusyTimeoutMs = 10000;

// A page's row as a check starts from it, read without its texts.
struct StoredPage {
    check::PageState state;          // its history from the table of checks, the last 30
    bool haveFetchedText = false;
    bool haveSeenText = false;
    std::int64_t importedAt = 0;     // when it came from an old page folder; 0 for never
};

// What an old page folder held, as far as it still read.
struct ImportedPage {
    std::u16string key;
    check::PageState state;                    // with its history
    std::optional<std::string> fetchedUtf8;    // the texts as the files held them
    std::optional<std::string> seenUtf8;
    std::optional<std::u16string> changeHtml;  // the unseen change
};

// How long the history keeps what it keeps (rows of the table "settings"); 0 or less: for ever.
struct Retention {
    std::int64_t changesDays = 365;
    std::int64_t checksDays = 90;
};

class PageDatabase {
public:
    enum class OpenProblem { None, CannotOpen, ReadOnly, TooNew, CannotSetUp };
    // Opens the database at the UTF-8 path, creating it and its tables when missing. On failure
    // no database; problem and detail (SQLite's own words) say why.
    static std::unique_ptr<PageDatabase> Open(const std::string& utf8Path, OpenProblem& problem, std::string& detail);

    std::optional<StoredPage> LoadPage(const std::u16string& key);
    std::optional<std::u16string> LoadSeenText(const std::u16string& key);
    std::optional<std::u16string> LoadFetchedText(const std::u16string& key);
    // The check's state, texts, unseen change, notices, history entry and the alarms to send by
    // e-mail and push, in one transaction: all of it or, when false, none. The state learns the
    // stored text's size.
    bool SaveCheck(const std::u16string& key, check::PageCheck& check,
                   const std::vector<check::OutgoingAlarm>& outgoing = {});
    // The state and its notices alone (after notices were shown); the texts and history stay.
    bool SaveState(const std::u16string& key, const check::PageState& state);
    // The last fetched text becomes the seen one. False when there was nothing unseen.
    bool MarkSeen(const std::u16string& key);
    std::optional<std::u16string> LoadChangeHtml(const std::u16string& key);
    // The page's changes before the unseen one, newest first; at most the limit of them (a page
    // watched for a year may hold hundreds, and the report shows a few).
    std::vector<check::ChangeRecord> LoadEarlierChanges(const std::u16string& key,
                                                        std::size_t limit = static_cast<std::size_t>(-1));
    // How many changes before the unseen one the page's history holds.
    std::size_t CountEarlierChanges(const std::u16string& key);

    Retention ReadRetention();
    // Drops changes and checks beyond their retention; the unseen change and the checks of a
    // page's strip stay, however old.
    bool Prune(std::int64_t now);

    bool OldFoldersImported();
    // Every page that next hands over (false: no more), in one transaction, and the mark that
    // the import is done; a page the database knows already keeps what the database says. One
    // page at a time: an old data folder's texts are never all held at once.
    bool Import(const std::function<bool(ImportedPage& page)>& next, std::int64_t now);

    // The alarms waiting to go out (delivery_queue.cpp). Rows a run left "sending" when it ended
    // are dropped as interrupted: their message may have gone out. Returns them.
    std::vector<check::OutgoingAlarm> DropInterruptedDeliveries(std::int64_t now);
    // Waiting rows whose alarm is older than the retry time are dropped as expired. Returns them.
    std::vector<check::OutgoingAlarm> DropExpiredDeliveries(std::int64_t now);
    // The waiting rows, oldest first.
    std::vector<check::OutgoingAlarm> WaitingDeliveries();
    // Marks the row as going out now, committed before the message leaves; false when it no
    // longer waits (another run took it).
    bool BeginDelivery(std::int64_t id);
    // The server took it: the row goes.
    bool DeliverySent(std::int64_t id);
    // It waits again, for the next pass, with why it failed.
    bool DeliveryFailed(std::int64_t id, const std::u16string& error);
    // A waiting row whose channel the user no longer has set goes without a word.
    bool CancelDelivery(std::int64_t id);
    // The change a change's row tells of, as the report showed it; none when it is gone.
    std::optional<std::u16string> DeliveryChangeHtml(std::int64_t id);
    // What the report says beside a page: its rows that failed and still wait, and those dropped
    // since the time.
    std::vector<check::OutgoingAlarm> DeliveryProblems(const std::u16string& key, std::int64_t droppedSince);
    // The keys of the pages that have such rows, sorted: one query for the report instead of one a
    // page.
    std::vector<std::u16string> PagesWithDeliveryProblems(std::int64_t droppedSince);

    // Lets the file grow to this many pages of 4 KiB at most: how the tests show a full disk.
    bool LimitSize(std::int64_t pages);

    // SQLite's words for why the last write was not stored, for a log or the end of a message.
    std::string LastError();

private:
    PageDatabase() = default;
    bool SavePageRow(const std::u16string& key, const check::PageState& state, std::int64_t importedAt);
    bool ReplaceNotices(const std::u16string& key, const std::vector<check::PendingNotice>& notices);
    bool SaveText(const std::u16string& key, const char* kind, std::string_view utf8);
    bool AddCheckRecord(const std::u16string& key, const check::CheckRecord& record);
    std::optional<std::int64_t> AddChange(const std::u16string& key, std::int64_t time, std::size_t size,
                                          const std::u16string& html);
    std::optional<std::u16string> LoadText(const std::u16string& key, const char* kind);
    bool AddDeliveries(const std::vector<check::OutgoingAlarm>& outgoing, std::optional<std::int64_t> change);
    std::vector<check::OutgoingAlarm> DropDeliveries(const char* where, const char* state, std::int64_t now,
                                                     std::int64_t bound);

    std::mutex mutex_;
    Connection connection_;
    std::string lastFailure_;  // SQLite's words for why the last transaction was not stored
};

}  // namespace orvelle::store
