/*
 * Builds the German summary texts shown after a pass the user asked for, or after changes were
 * marked as seen. Each count is followed by its singular or plural noun.
 */
#include "check/pass_outcome_text.h"

#include "check/german_number.h"

namespace orvelle::check {
namespace {

std::u16string Counted(std::size_t count, const char16_t* one, const char16_t* many) {
    // Only a count of exactly 1 takes the singular noun.
    return GroupedNumber(count) + u" " + (count == 1 ? one : many);
}

}  // namespace

std::u16string PassOutcomeText(const PassCounts& counts) {
    if (counts.checked == 0) return u"Keine Seite zu prüfen";
    std::u16string text = Counted(counts.checked, u"Seite geprüft", u"Seiten geprüft") + u", ";
    text += counts.changed == 0 ? u"keine Änderung" : Counted(counts.changed, u"Änderung", u"Änderungen");
    // The failed part is left out entirely when no page failed.
    if (counts.failed) text += u", " + Counted(counts.failed, u"Seite mit Fehler", u"Seiten mit Fehler");
    return text;
}

std::u16string MarkedSeenText(std::size_t pages) {
    if (pages == 0) return u"Keine ungesehenen Änderungen";
    return Counted(pages, u"Änderung als gesehen markiert", u"Änderungen als gesehen markiert");
}

}  // namespace orvelle::check
