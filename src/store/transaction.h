#pragma once
// A transaction that rolls back unless committed, so that an early return stores nothing of it.
// The failure that ended it is kept for the caller's LastError: the rollback would replace
// SQLite's message.
#include "store/sqlite_handle.h"

#include <string>

namespace orvelle::store {

class Transaction {
public:
    Transaction(Connection& connection, const char* begin, std::string& failure);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    bool Began() const { return began_; }
    bool Commit();

private:
    Connection& connection_;
    std::string& failure_;
    bool began_ = false;
    bool committed_ = false;
};

// Writes take the write lock at once: a deferred transaction that reads first and then must
// write could fail on another process's write instead of waiting for it.
inline constexpr char kWrite[] = "BEGIN IMMEDIATE";
// Reads see one state of the database across their statements.
inline constexpr char kRead[] = "BEGIN";

}  // namespace orvelle::store
