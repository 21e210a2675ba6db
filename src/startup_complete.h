#pragma once
// Set once by start-up after the watch list and the connection fields are loaded. Until then the
// handlers that store edits store nothing, so filling the fields is not taken for user edits.
namespace orvelle {
inline bool StartupComplete = false;
}
