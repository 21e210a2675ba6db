// The queue of alarms to send by e-mail and push, in the table "deliveries" (schema step 2).
#include "store/page_database.h"
#include "store/transaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace orvelle::store {
namespace {

using check::Alarm;
using check::OutgoingAlarm;

// Each alarm kind's text in the kind column. NameOf and Named map both ways, with the first pair
// as the fallback.
constexpr std::pair<Alarm::Kind, std::string_view> kKindNames[] = {
    {Alarm::Kind::Change, "change"},
    {Alarm::Kind::Unreachable, "unreachable"},
    {Alarm::Kind::ReachableAgain, "reachable_again"},
};
// These texts must match the state literals written directly into the SQL below ('waiting',
// 'sending', 'expired', 'interrupted').
constexpr std::pair<OutgoingAlarm::State, std::string_view> kStateNames[] = {
    {OutgoingAlarm::State::Waiting, "waiting"},
    {OutgoingAlarm::State::Sending, "sending"},
    {OutgoingAlarm::State::Expired, "expired"},
    {OutgoingAlarm::State::Interrupted, "interrupted"},
};

// A linear search; a value without an entry is written as the first name.
template <typename Value, std::size_t N>
std::string_view NameOf(const std::pair<Value, std::string_view> (&names)[N], Value value) {
    for (const auto& [known, name] : names)
        if (known == value) return name;
    return names[0].second;
}

// An unknown text reads back as the first value, Change or Waiting, rather than failing.
template <typename Value, std::size_t N>
Value Named(const std::pair<Value, std::string_view> (&names)[N], std::string_view name) {
    for (const auto& [value, known] : names)
        if (known == name) return value;
    return names[0].first;
}

// The order must match ReadRow, which reads the columns by a running index.
constexpr char kColumns[] =
    "id, page, channel, push_address, created, kind, entry_name, address, change_size, partial_page, reason, "
    "server_answered, state, attempts, last_error, dropped_at";

// Any channel text but "push" reads as Mail.
OutgoingAlarm ReadRow(const Statement& row) {
    OutgoingAlarm alarm;
    int c = 0;
    alarm.id = row.Int(c++);
    alarm.page = row.Text(c++);
    alarm.channel = row.Utf8(c++) == "push" ? check::DeliveryChannel::Push : check::DeliveryChannel::Mail;
    alarm.pushAddress = row.Text(c++);
    alarm.created = row.Int(c++);
    alarm.alarm.kind = Named(kKindNames, row.Utf8(c++));
    alarm.entryName = row.Text(c++);
    alarm.address = row.Text(c++);
    // A negative stored size reads as 0, so the cast to size_t cannot wrap.
    alarm.alarm.changeSize = static_cast<std::size_t>(std::max<std::int64_t>(row.Int(c++), 0));
    alarm.alarm.partialPage = row.Int(c++) != 0;
    alarm.alarm.reason = row.Text(c++);
    alarm.alarm.serverAnswered = row.Int(c++) != 0;
    alarm.state = Named(kStateNames, row.Utf8(c++));
    // Clamped to 0 through INT32_MAX so the narrowing to int keeps its sign and fits.
    alarm.attempts = static_cast<int>(std::clamp<std::int64_t>(row.Int(c++), 0, INT32_MAX));
    alarm.lastError = row.Text(c++);
    alarm.droppedAt = row.Int(c++);
    return alarm;
}

// An error ends stepping just as SQLITE_DONE does, so the rows read up to that point are returned.
std::vector<OutgoingAlarm> ReadRows(Statement& rows) {
    std::vector<OutgoingAlarm> read;
    while (rows.Step() == SQLITE_ROW) read.push_back(ReadRow(rows));
    return read;
}

}  // namespace

// Inserts one row per alarm with a single prepared statement, rebound and reset for each alarm. It
// takes neither the mutex nor a transaction itself, so the first failing insert returns false and
// leaves the earlier rows in place. The state, attempts, last_error and dropped_at columns are not
// given, so they take the table's own values.
bool PageDatabase::AddDeliveries(const std::vector<OutgoingAlarm>& outgoing, std::optional<std::int64_t> change) {
    Statement add(connection_, "INSERT INTO deliveries (page, channel, push_address, created, kind, entry_name, address, "
                               "change_size, partial_page, reason, server_answered, change) VALUES "
                               "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    for (const OutgoingAlarm& alarm : outgoing) {
        add.Bind(1, alarm.page).Bind(2, std::string_view(alarm.channel == check::DeliveryChannel::Push ? "push" : "mail"));
        add.Bind(3, alarm.pushAddress).Bind(4, alarm.created).Bind(5, NameOf(kKindNames, alarm.alarm.kind));
        add.Bind(6, alarm.entryName).Bind(7, alarm.address);
        // Capped at INT64_MAX so the cast to a signed value cannot turn negative.
        add.Bind(8, static_cast<std::int64_t>(std::min<std::size_t>(alarm.alarm.changeSize, INT64_MAX)));
        add.Bind(9, std::int64_t{alarm.alarm.partialPage}).Bind(10, alarm.alarm.reason);
        add.Bind(11, std::int64_t{alarm.alarm.serverAnswered});
        // Only a change's row points at the change its message shows.
        if (change && alarm.alarm.kind == Alarm::Kind::Change) add.Bind(12, *change);
        else add.BindNull(12);
        if (!add.Run()) return false;
        // Every parameter is rebound on the next pass, the twelfth through Bind or BindNull, so
        // nothing from this alarm carries over.
        add.Reset();
    }
    return true;
}

// Selects the rows that match where, then updates the same rows, inside one write transaction
// under the mutex, so the two steps see the same rows. It returns them with their new state and
// drop time, or nothing if the transaction, the update or the commit fails. where must refer to
// bound as ?1.
std::vector<OutgoingAlarm> PageDatabase::DropDeliveries(const char* where, const char* state, std::int64_t now,
                                                        std::int64_t bound) {
    std::lock_guard lock(mutex_);
    Transaction write(connection_, kWrite, lastFailure_);
    if (!write.Began()) return {};
    Statement rows(connection_, std::string("SELECT ") + kColumns + " FROM deliveries WHERE " + where + " ORDER BY id");
    rows.Bind(1, bound);
    std::vector<OutgoingAlarm> dropped = ReadRows(rows);
    Statement drop(connection_, std::string("UPDATE deliveries SET state = ?2, dropped_at = ?3 WHERE ") + where);
    // The update binds ?1 to the same bound, so it matches exactly the rows read above.
    if (!drop.Bind(1, bound).Bind(2, std::string_view(state)).Bind(3, now).Run() || !write.Commit()) return {};
    for (OutgoingAlarm& alarm : dropped) {
        // The state text turns back into the enum through the same table; a text not in it would
        // give Waiting.
        alarm.state = Named(kStateNames, state);
        alarm.droppedAt = now;
    }
    return dropped;
}

std::vector<OutgoingAlarm> PageDatabase::DropInterruptedDeliveries(std::int64_t now) {
    // With INT64_MAX as the bound, every row still marked sending counts as interrupted, whatever
    // its age.
    return DropDeliveries("state = 'sending' AND created < ?1", "interrupted", now, INT64_MAX);
}

std::vector<OutgoingAlarm> PageDatabase::DropExpiredDeliveries(std::int64_t now) {
    // Waiting rows older than the retry period expire: with now 10000 and a period of 3600, rows
    // created before 6400 are dropped.
    return DropDeliveries("state = 'waiting' AND created < ?1", "expired", now, now - check::kDeliveryRetrySeconds);
}

std::vector<OutgoingAlarm> PageDatabase::WaitingDeliveries() {
    std::lock_guard lock(mutex_);
    Statement rows(connection_, std::string("SELECT ") + kColumns + " FROM deliveries WHERE state = 'waiting' ORDER BY id");
    return ReadRows(rows);
}

bool PageDatabase::BeginDelivery(std::int64_t id) {
    std::lock_guard lock(mutex_);
    Statement begin(connection_, "UPDATE deliveries SET state = 'sending' WHERE id = ?1 AND state = 'waiting'");
    // Claims a waiting row. The state condition lets the update change it only once, and
    // sqlite3_changes shows whether this call did; a row already sending, or gone, gives false.
    return begin.Bind(1, id).Run() && sqlite3_changes(connection_.Raw()) == 1;
}

bool PageDatabase::DeliverySent(std::int64_t id) {
    std::lock_guard lock(mutex_);
    Statement sent(connection_, "DELETE FROM deliveries WHERE id = ?1");
    // The row is deleted whatever its state; true even when no row matched.
    return sent.Bind(1, id).Run();
}

bool PageDatabase::DeliveryFailed(std::int64_t id, const std::u16string& error) {
    std::lock_guard lock(mutex_);
    // Returns the row to waiting and keeps the error. attempts > 0 is what the problem queries
    // below count as a failed delivery.
    Statement failed(connection_, "UPDATE deliveries SET state = 'waiting', attempts = attempts + 1, last_error = ?2 "
                                  "WHERE id = ?1");
    return failed.Bind(1, id).Bind(2, error).Run();
}

bool PageDatabase::CancelDelivery(std::int64_t id) {
    std::lock_guard lock(mutex_);
    // Only a waiting row is removed; one being sent stays.
    Statement cancel(connection_, "DELETE FROM deliveries WHERE id = ?1 AND state = 'waiting'");
    return cancel.Bind(1, id).Run();
}

std::optional<std::u16string> PageDatabase::DeliveryChangeHtml(std::int64_t id) {
    std::lock_guard lock(mutex_);
    // A missing delivery, a null change column or a change row that is gone all give no row, and
    // so nullopt.
    Statement change(connection_, "SELECT html FROM changes JOIN deliveries ON changes.id = deliveries.change "
                                  "WHERE deliveries.id = ?1");
    if (change.Bind(1, id).Step() != SQLITE_ROW) return std::nullopt;
    return change.Text(0);
}

// Pages with a waiting delivery that has failed at least once, or with one expired or interrupted
// at or after droppedSince.
std::vector<std::u16string> PageDatabase::PagesWithDeliveryProblems(std::int64_t droppedSince) {
    std::lock_guard lock(mutex_);
    Statement pages(connection_, "SELECT DISTINCT page FROM deliveries WHERE (state = 'waiting' AND attempts > 0) OR "
                                 "(state IN ('expired', 'interrupted') AND dropped_at >= ?1)");
    pages.Bind(1, droppedSince);
    std::vector<std::u16string> keys;
    while (pages.Step() == SQLITE_ROW) keys.push_back(pages.Text(0));
    // Sorted as the caller's strings compare, not as SQLite orders UTF-8.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The same condition as PagesWithDeliveryProblems, for one page, in the order the rows were added.
std::vector<OutgoingAlarm> PageDatabase::DeliveryProblems(const std::u16string& key, std::int64_t droppedSince) {
    std::lock_guard lock(mutex_);
    Statement rows(connection_, std::string("SELECT ") + kColumns +
                                    " FROM deliveries WHERE page = ?1 AND ((state = 'waiting' AND attempts > 0) OR "
                                    "(state IN ('expired', 'interrupted') AND dropped_at >= ?2)) ORDER BY id");
    rows.Bind(1, key).Bind(2, droppedSince);
    return ReadRows(rows);
}

}  // namespace orvelle::store
