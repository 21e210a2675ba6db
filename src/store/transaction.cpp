#include "store/transaction.h"

#include <sqlite3.h>

namespace orvelle::store {

Transaction::Transaction(Connection& connection, const char* begin, std::string& failure)
    : connection_(connection), failure_(failure) {
    began_ = connection_.Exec(begin) == SQLITE_OK;
    if (!began_) failure_ = connection_.ErrorText();
}

Transaction::~Transaction() {
    if (!began_ || committed_) return;
    failure_ = connection_.ErrorText();
    // Some failures (a full disk, no memory) have rolled it back already.
    if (!sqlite3_get_autocommit(connection_.Raw())) connection_.Exec("ROLLBACK");
}

bool Transaction::Commit() {
    committed_ = began_ && connection_.Exec("COMMIT") == SQLITE_OK;
    return committed_;
}

}  // namespace orvelle::store
