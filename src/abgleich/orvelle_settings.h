#pragma once
// Orvelle's stored watch list and connection values, read and never written: the companion
// opens Orvelle's settings key for reading only.
#include "core/connection_settings.h"
#include "core/watch_entry.h"

#include <vector>

namespace orvelle::abgleich {

struct OrvelleSettings {
    std::vector<core::WatchEntry> entries;  // in stored order
    core::ConnectionSettings connection;
};

// Missing key or values read as an empty list and empty connection values.
OrvelleSettings ReadOrvelleSettings();

}  // namespace orvelle::abgleich
