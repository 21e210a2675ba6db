#include "store/schema.h"

#include <iterator>
#include <string>

namespace orvelle::store {
namespace {

// Never change a step that has shipped: a database that ran it would not run it again. Add a
// step at the end instead.
constexpr const char* kSteps[] = {
    // 1: a page's state, its texts, pending notices, the checks of its strip and its changes.
    // The texts live in a table of their own, one row per text: the state is written on every
    // check and would otherwise rewrite a page's texts (up to 64 MB) each time.
    R"sql(
CREATE TABLE pages (
    key TEXT PRIMARY KEY NOT NULL,
    address TEXT NOT NULL DEFAULT '',
    last_check INTEGER NOT NULL DEFAULT 0,
    result TEXT NOT NULL DEFAULT 'never'
        CHECK (result IN ('never', 'first', 'unchanged', 'changed', 'failed', 'not_checkable')),
    detail TEXT NOT NULL DEFAULT '',
    change_size INTEGER NOT NULL DEFAULT 0,
    failures_in_row INTEGER NOT NULL DEFAULT 0,
    unreachable_reported INTEGER NOT NULL DEFAULT 0,
    jitter_permille INTEGER NOT NULL DEFAULT 0,
    etag TEXT NOT NULL DEFAULT '',
    last_modified TEXT NOT NULL DEFAULT '',
    fetched_hash TEXT NOT NULL DEFAULT '',
    fetched_bytes INTEGER NOT NULL DEFAULT 0,
    truncated INTEGER NOT NULL DEFAULT 0,
    history_reset INTEGER NOT NULL DEFAULT 0,
    text_length INTEGER NOT NULL DEFAULT 0,
    failing_since INTEGER NOT NULL DEFAULT 0,
    browser_open_failed_at INTEGER NOT NULL DEFAULT 0,
    unseen_change INTEGER REFERENCES changes (id) ON DELETE SET NULL,
    imported_at INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE texts (
    page TEXT NOT NULL REFERENCES pages (key) ON DELETE CASCADE,
    kind TEXT NOT NULL CHECK (kind IN ('fetched', 'seen')),
    text TEXT NOT NULL,
    PRIMARY KEY (page, kind)
);
CREATE TABLE notices (
    page TEXT NOT NULL REFERENCES pages (key) ON DELETE CASCADE,
    kind TEXT NOT NULL CHECK (kind IN ('change', 'unreachable', 'reachable_again')),
    open_browser INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL,
    message TEXT NOT NULL,
    PRIMARY KEY (page, kind)
);
CREATE TABLE checks (
    id INTEGER PRIMARY KEY,
    page TEXT NOT NULL REFERENCES pages (key) ON DELETE CASCADE,
    time INTEGER NOT NULL,
    outcome TEXT NOT NULL CHECK (outcome IN ('unchanged', 'changed', 'failed')),
    change_size INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX checks_of_page ON checks (page, id);
CREATE INDEX checks_by_time ON checks (time);
CREATE TABLE changes (
    id INTEGER PRIMARY KEY,
    page TEXT NOT NULL REFERENCES pages (key) ON DELETE CASCADE,
    time INTEGER NOT NULL,
    size INTEGER NOT NULL,
    html TEXT NOT NULL
);
CREATE INDEX changes_of_page ON changes (page, time);
CREATE INDEX changes_by_time ON changes (time);
CREATE TABLE settings (
    name TEXT PRIMARY KEY NOT NULL,
    value INTEGER NOT NULL
);
INSERT INTO settings (name, value) VALUES ('changes_kept_days', 365), ('checks_kept_days', 90);
CREATE TABLE meta (
    name TEXT PRIMARY KEY NOT NULL,
    value TEXT NOT NULL
);
)sql",
    // 2: alarms waiting to go out by e-mail or to a push address, one row per alarm and channel.
    // A row is created in the transaction of the check that raised its alarm, marked "sending"
    // just before its message leaves, and deleted once the server took it. A row still "sending"
    // at the next delivery belongs to a run that ended in between: the message may have gone out,
    // so it is dropped ("interrupted") rather than sent twice. A row that could not be sent for a
    // day is dropped as "expired". Dropped rows stay a week for the report.
    R"sql(
CREATE TABLE deliveries (
    id INTEGER PRIMARY KEY,
    page TEXT NOT NULL REFERENCES pages (key) ON DELETE CASCADE,
    channel TEXT NOT NULL CHECK (channel IN ('mail', 'push')),
    push_address TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('change', 'unreachable', 'reachable_again')),
    entry_name TEXT NOT NULL,
    address TEXT NOT NULL,
    change_size INTEGER NOT NULL DEFAULT 0,
    partial_page INTEGER NOT NULL DEFAULT 0,
    reason TEXT NOT NULL DEFAULT '',
    server_answered INTEGER NOT NULL DEFAULT 0,
    change INTEGER REFERENCES changes (id) ON DELETE SET NULL,
    state TEXT NOT NULL DEFAULT 'waiting' CHECK (state IN ('waiting', 'sending', 'expired', 'interrupted')),
    attempts INTEGER NOT NULL DEFAULT 0,
    last_error TEXT NOT NULL DEFAULT '',
    dropped_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX deliveries_of_page ON deliveries (page);
CREATE INDEX deliveries_by_state ON deliveries (state, id);
)sql",
};

int UserVersion(Connection& connection) {
    Statement read(connection, "PRAGMA user_version");
    return read.Step() == 100 /* SQLITE_ROW */ ? static_cast<int>(read.Int(0)) : -1;
}

}  // namespace

int SchemaVersion() { return static_cast<int>(std::size(kSteps)); }

MigrationResult Migrate(Connection& connection) {
    for (;;) {
        // Read inside the step's transaction: two companions opening a new database at once run
        // each step once, the second waiting for the first (busy_timeout) and then seeing it done.
        if (connection.Exec("BEGIN IMMEDIATE") != 0) return MigrationResult::Failed;
        const int version = UserVersion(connection);
        if (version == SchemaVersion()) return connection.Exec("COMMIT") == 0 ? MigrationResult::Done : MigrationResult::Failed;
        if (version < 0 || version > SchemaVersion()) {
            connection.Exec("ROLLBACK");
            return version < 0 ? MigrationResult::Failed : MigrationResult::TooNew;
        }
        const std::string bump = "PRAGMA user_version = " + std::to_string(version + 1);
        if (connection.Exec(kSteps[version]) != 0 || connection.Exec(bump.c_str()) != 0 || connection.Exec("COMMIT") != 0) {
            connection.Exec("ROLLBACK");
            return MigrationResult::Failed;
        }
    }
}

}  // namespace orvelle::store
