#pragma once
// The companion's tables, versioned by PRAGMA user_version: each step of the list brings the
// database from its index to the next version, in a transaction of its own, so a database left
// at any version (a crash during a step rolls the step back) is brought up to date on opening.
#include "store/sqlite_handle.h"

#include <string>

namespace orvelle::store {

// The version a database has once every step ran.
int SchemaVersion();

enum class MigrationResult { Done, TooNew, Failed };
// Runs the steps the database still lacks. TooNew: a later version of the companion wrote it,
// and this one leaves it alone rather than write what that one would misread.
MigrationResult Migrate(Connection& connection);

}  // namespace orvelle::store
