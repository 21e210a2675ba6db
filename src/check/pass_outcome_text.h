#pragma once
// What the companion says when a check the user asked for is done, or when the user marked all
// changes as seen: a pass that finishes without any alarm would otherwise say nothing at all.
#include <cstddef>
#include <string>

namespace orvelle::check {

struct PassCounts {
    std::size_t checked = 0;  // pages whose check was stored
    std::size_t changed = 0;  // of them, with a new text
    std::size_t failed = 0;   // of them, without a text
};

// "3 Seiten geprüft, keine Änderung", "1 Seite geprüft, 2 Änderungen, 1 Seite mit Fehler";
// "Keine Seite zu prüfen" for an empty list.
std::u16string PassOutcomeText(const PassCounts& counts);
// "2 Änderungen als gesehen markiert", or "Keine ungesehenen Änderungen".
std::u16string MarkedSeenText(std::size_t pages);

}  // namespace orvelle::check
