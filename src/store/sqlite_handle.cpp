/*
 * Wraps an SQLite connection and its prepared statements. A Statement first takes a cached handle
 * for the same SQL text from its Connection and prepares a new one only when none is free; when it
 * ends, it hands the handle back to that cache, reset, so a text run for every page is parsed
 * once. Since a Statement holds a reference to its Connection and returns its handle there, every
 * Statement must end before its Connection does.
 */
#include "store/sqlite_handle.h"

#include "check/utf8_bytes.h"

#include <sqlite3.h>

namespace orvelle::store {

Connection::~Connection() {
    // The cached handles are finalized before the connection is closed.
    for (const auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
    // v2: statements still open keep the connection until they end, never a dangling handle.
    if (db_) sqlite3_close_v2(db_);
}

sqlite3_stmt* Connection::TakePrepared(std::string_view sql) const {
    // The transparent comparator std::less<> lets a string_view be looked up without building a
    // std::string.
    const auto found = prepared_.find(sql);
    if (found == prepared_.end()) return nullptr;
    sqlite3_stmt* stmt = found->second;
    // Taking the handle out of the cache means two Statements alive at once with the same text
    // never share one handle: the second prepares its own, and both later go back into the
    // multimap.
    prepared_.erase(found);
    return stmt;
}

void Connection::KeepPrepared(std::string sql, sqlite3_stmt* stmt) const {
    // Reset, a statement holds no lock and keeps no value of its last run.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    prepared_.emplace(std::move(sql), stmt);
}

int Connection::Open(const std::string& utf8Path) {
    // SQLITE_OPEN_EXRESCODE makes the codes returned extended ones, which the callers can compare
    // in full.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    // A failed open usually still leaves a handle, and that handle carries the specific message.
    const int result = sqlite3_open_v2(utf8Path.c_str(), &db_, flags, nullptr);
    if (result != SQLITE_OK) {
        // The message is copied before the handle is closed, so ErrorText can still give it later.
        errorAfterClose_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    return result;
}

// sqlite3_exec runs the statements in order and stops at the first one that fails; the ones before
// it stay done.
int Connection::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string Connection::ErrorText() const { return db_ ? sqlite3_errmsg(db_) : errorAfterClose_; }

int Connection::ExtendedErrorCode() const { return db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN; }

// sqlite3_db_readonly gives -1 when there is no such database, so only 1 counts as read-only.
bool Connection::ReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

Statement::Statement(const Connection& connection, std::string_view sql) : connection_(connection), sql_(sql) {
    stmt_ = connection_.TakePrepared(sql);
    if (stmt_) return;
    // The length is passed, so the text need not end in a NUL. A failed prepare leaves stmt_ null,
    // and Step then answers SQLITE_MISUSE.
    if (sqlite3_prepare_v3(connection.Raw(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                           nullptr) != SQLITE_OK)
        stmt_ = nullptr;
}

Statement::~Statement() {
    // The text is moved, since the Statement is ending, and becomes the cache key.
    if (stmt_) connection_.KeepPrepared(std::move(sql_), stmt_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    // Once a bind has failed, the later binds are skipped by the && and boundOk_ stays false until
    // Reset.
    boundOk_ = boundOk_ && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
    return *this;
}

Statement& Statement::Bind(int index, std::string_view utf8) {
    boundOk_ = boundOk_ && sqlite3_bind_text64(stmt_, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    return *this;
}

Statement& Statement::Bind(int index, const std::u16string& text) { return Bind(index, check::ToUtf8(text)); }

Statement& Statement::BindNull(int index) {
    boundOk_ = boundOk_ && sqlite3_bind_null(stmt_, index) == SQLITE_OK;
    return *this;
}

int Statement::Step() {
    if (!stmt_) return SQLITE_MISUSE;
    // A value that could not be bound (out of memory, a text beyond SQLite's limit) must not be
    // stored as NULL in its place.
    if (!boundOk_) return SQLITE_TOOBIG;
    return sqlite3_step(stmt_);
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    // Reset also clears a failed bind, so the statement can be bound and run again.
    boundOk_ = true;
}

// A NULL column reads as 0.
std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string Statement::Utf8(int column) const {
    // sqlite3_column_text is called before sqlite3_column_bytes so that the length is counted on
    // the text form of the value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column gives a null pointer and reads as the empty text; IsNull tells the two apart.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::u16string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? check::FromUtf8(std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))))
                : std::u16string();
}

}  // namespace orvelle::store
