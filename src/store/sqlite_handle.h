#pragma once
// Owning handles of an SQLite connection and a prepared statement, and the few calls the
// companion's queries need: nothing beyond what keeps a handle from leaking and a text from
// being bound or read with the wrong length.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace orvelle::store {

class Statement;

class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Opens (creating when missing) the database file at the UTF-8 path for reading and writing.
    // The SQLite result code; the connection is closed again on failure.
    int Open(const std::string& utf8Path);
    bool IsOpen() const { return db_ != nullptr; }
    // Runs one or more statements without results; the SQLite result code.
    int Exec(const char* sql);
    // The text SQLite gives for the last failure, in English (for logs and the German message's end).
    std::string ErrorText() const;
    int ExtendedErrorCode() const;
    bool ReadOnly() const;
    sqlite3* Raw() const { return db_; }

private:
    friend class Statement;
    // Statements that ended, ready again for the same text: parsing and planning a statement
    // costs more than running it, and a pass runs the same few for every page.
    sqlite3_stmt* TakePrepared(std::string_view sql) const;
    void KeepPrepared(std::string sql, sqlite3_stmt* stmt) const;

    sqlite3* db_ = nullptr;
    std::string errorAfterClose_;  // why Open failed, kept once the handle is gone
    mutable std::multimap<std::string, sqlite3_stmt*, std::less<>> prepared_;
};

class Statement {
public:
    Statement(const Connection& connection, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool Prepared() const { return stmt_ != nullptr; }
    // Parameters count from 1, as in SQLite. Texts are copied by SQLite (they may be temporaries).
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view utf8);
    Statement& Bind(int index, const std::u16string& text);
    Statement& BindNull(int index);
    // SQLITE_ROW, SQLITE_DONE or the error code.
    int Step();
    // True when the statement ran to its end without a row to read.
    bool Run() { return Step() == 101 /* SQLITE_DONE */; }
    void Reset();

    std::int64_t Int(int column) const;
    bool IsNull(int column) const;
    std::string Utf8(int column) const;
    std::u16string Text(int column) const;

private:
    const Connection& connection_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
    bool boundOk_ = true;
};

}  // namespace orvelle::store
