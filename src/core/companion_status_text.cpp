/*
 * Builds the German status-bar texts from a decoded EntryStatus. The first is a date and time as
 * day.month.year hour:minute followed by a result phrase, the second a count of unseen changes.
 * Numbers take dots as thousands separators, and a reason from the companion is flattened to one
 * line.
 */
#include "core/companion_status_text.h"

#include <string>

namespace orvelle::core::companion {
namespace {

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Two digits at least, as a German clock and calendar write them.
std::u16string TwoDigits(int value) {
    // Only 0 to 9 get a leading zero: 5 gives "05", while 12 stays "12".
    return Ascii((value >= 0 && value < 10 ? "0" : "") + std::to_string(value));
}

// 1.234.567: German thousands.
std::u16string Grouped(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes before each digit whose remaining count is a multiple of three. For 1234567
        // (7 digits) that is before indexes 1 and 4, giving 1.234.567.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
        grouped += digits[i];
    }
    return Ascii(grouped);
}

// A reason comes from another program and stands on one line of the status bar.
std::u16string OneLine(std::u16string text) {
    for (char16_t& c : text)
        if (c < u' ' || c == u'\x7f') c = u' ';
    return text;
}

std::u16string ResultText(const EntryStatus& status) {
    switch (status.result) {
    case LastResult::Never: return u"noch nicht geprüft";
    case LastResult::First: return u"erstmals abgerufen";
    case LastResult::Unchanged: return u"unverändert";
    case LastResult::Changed: return Grouped(status.changeSize) + u" Zeichen geändert";
    case LastResult::Failed: return u"Fehler: " + OneLine(status.reason);
    case LastResult::NotCheckable: return u"nicht prüfbar: " + OneLine(status.reason);
    }
    // Reached only for a result outside the enumeration; the text then ends after the colon.
    return {};
}

}  // namespace

std::u16string LastCheckText(const EntryStatus& status, const LocalTime& checked) {
    // A check time of 0 counts as never even when a result is set. This matches the 0 that
    // EncodeStatus sends for a negative time.
    if (status.result == LastResult::Never || status.lastCheck == 0) return u"Noch nicht geprüft";
    return u"Zuletzt geprüft " + TwoDigits(checked.day) + u"." + TwoDigits(checked.month) + u"." +
           Ascii(std::to_string(checked.year)) + u" " + TwoDigits(checked.hour) + u":" +
           TwoDigits(checked.minute) + u": " + ResultText(status);
}

std::u16string UnseenCountText(std::size_t count) {
    if (count == 0) return {};
    return Grouped(count) + (count == 1 ? u" ungesehene Änderung" : u" ungesehene Änderungen");
}

}  // namespace orvelle::core::companion
