/*
 * Draws a page's check history as an inline SVG strip with a text equivalent. HistoryStrip places
 * the newest records, at most kHistoryLength of them, one Mark per slot, and puts HistoryText into
 * the aria-label. HistoryText trims to the same newest records, so the text counts exactly what is
 * drawn. Each mark also carries its RecordText as a title.
 */
#include "check/history_strip.h"

#include "check/check_history.h"
#include "check/german_number.h"
#include "check/report_html.h"

#include <algorithm>
#include <cmath>

namespace orvelle::check {
namespace {

// In CSS pixels: each check a slot of kSlot, its mark kMark wide.
constexpr int kSlot = 6, kMark = 4, kHeight = 24;
// The strip is one slot per history position wide, so its width follows kHistoryLength.
constexpr int kWidth = kSlot * static_cast<int>(kHistoryLength);

// A negative value prints as 0, because GroupedNumber takes an unsigned size.
std::u16string Number(long long value) { return GroupedNumber(static_cast<std::size_t>(value < 0 ? 0 : value)); }
// Used for SVG attributes, which need plain digits without German group dots.
std::u16string Plain(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A change of one character is 9 pixels high, of 100,000 or more the full height.
int ChangedHeight(std::size_t size) {
    // A size of 0 gives 8 and a size of 1 gives about 8.9; both are clamped up to 9. A size of
    // 99,999 gives 8 + 3·5 = 23, which is kHeight − 1.
    const double scaled = 8.0 + 3.0 * std::log10(static_cast<double>(size) + 1.0);
    return std::clamp(static_cast<int>(scaled), 9, kHeight - 1);
}

std::u16string RecordText(const CheckRecord& record, const TimeText& timeText) {
    std::u16string text = timeText(record.time) + u": ";
    switch (record.outcome) {
    case CheckRecord::Outcome::Unchanged: return text + u"unverändert";
    case CheckRecord::Outcome::Changed: return text + u"geändert, " + Number(static_cast<long long>(record.changeSize)) + u" Zeichen";
    case CheckRecord::Outcome::Failed: return text + u"Fehler";
    }
    // Reached only for an outcome value outside the three named ones; the text then shows just the
    // time.
    return text;
}

std::u16string Mark(const CheckRecord& record, int slot, const TimeText& timeText) {
    // The defaults describe an unchanged mark: 5 pixels from y 18, ending just above the base line
    // at y 23.
    int y = kHeight - 6, height = 5;
    std::u16string kind = u"u";
    if (record.outcome == CheckRecord::Outcome::Changed) {
        height = ChangedHeight(record.changeSize);
        // A changed bar also ends on the base line, so the largest, 23 high, starts at y 0.
        y = kHeight - 1 - height;
        kind = u"c";
    } else if (record.outcome == CheckRecord::Outcome::Failed) {
        y = 0;
        height = 9;
        kind = u"f";
    }
    // The mark is centred in its slot: slot 3 gives x = 18 + 1 = 19.
    return u"<rect class=\"" + kind + u"\" x=\"" + Plain(slot * kSlot + (kSlot - kMark) / 2) + u"\" y=\"" + Plain(y) +
           u"\" width=\"" + Plain(kMark) + u"\" height=\"" + Plain(height) + u"\"><title>" +
           EscapeHtml(RecordText(record, timeText)) + u"</title></rect>";
}

}  // namespace

std::u16string HistoryText(const std::vector<CheckRecord>& all, const TimeText& timeText) {
    // Only the newest records are counted, at most kHistoryLength of them, the same ones the strip
    // draws.
    const std::vector<CheckRecord> history(all.end() - static_cast<std::ptrdiff_t>(std::min(all.size(), kHistoryLength)), all.end());
    std::size_t counts[3] = {};
    const CheckRecord* lastChange = nullptr;
    const CheckRecord* lastFailure = nullptr;
    for (const CheckRecord& record : history) {
        // counts is indexed by the outcome's underlying value; add reads index 0 as unchanged, 1
        // as changed and 2 as failure.
        ++counts[static_cast<int>(record.outcome)];
        // Later records overwrite the pointers, so they end on the newest change and the newest
        // failure. They point into the local history, which lives until the function returns.
        if (record.outcome == CheckRecord::Outcome::Changed) lastChange = &record;
        if (record.outcome == CheckRecord::Outcome::Failed) lastFailure = &record;
    }
    // An empty list gives "Letzte 0 Prüfungen: " with no parts; HistoryStrip returns early before
    // reaching that case.
    std::u16string text = history.size() == 1 ? u"Letzte Prüfung: " : u"Letzte " + Number(static_cast<long long>(history.size())) + u" Prüfungen: ";
    std::u16string parts;
    // An outcome with a count of 0 is left out, and the parts are joined by ", ".
    const auto add = [&](std::size_t count, std::u16string_view what, std::u16string detail) {
        if (count == 0) return;
        if (!parts.empty()) parts += u", ";
        parts += Number(static_cast<long long>(count)) + u"-mal " + std::u16string(what) + detail;
    };
    add(counts[0], u"unverändert", {});
    add(counts[1], u"geändert",
        lastChange ? u" (zuletzt " + timeText(lastChange->time) + u", " + Number(static_cast<long long>(lastChange->changeSize)) + u" Zeichen)"
                   : std::u16string());
    add(counts[2], u"Fehler", lastFailure ? u" (zuletzt " + timeText(lastFailure->time) + u")" : std::u16string());
    return text + parts;
}

std::u16string HistoryStrip(const std::vector<CheckRecord>& history, const TimeText& timeText) {
    if (history.empty()) return u"<span class=\"aus\">noch keine Prüfung</span>";
    const std::size_t shown = std::min(history.size(), kHistoryLength);
    std::u16string svg = u"<svg class=\"streifen\" role=\"img\" width=\"" + Plain(kWidth) + u"\" height=\"" + Plain(kHeight) +
                         u"\" viewBox=\"0 0 " + Plain(kWidth) + u" " + Plain(kHeight) + u"\" aria-label=\"" +
                         EscapeHtml(HistoryText(history, timeText)) + u"\">";
    svg += u"<rect class=\"grund\" x=\"0\" y=\"" + Plain(kHeight - 1) + u"\" width=\"" + Plain(kWidth) + u"\" height=\"1\"/>";
    // The newest check in the last slot; a short history leaves the left slots empty.
    const std::size_t firstSlot = kHistoryLength - shown;
    // With 4 checks, the marks fill the last 4 slots, the oldest of them on the left.
    for (std::size_t i = 0; i < shown; ++i)
        svg += Mark(history[history.size() - shown + i], static_cast<int>(firstSlot + i), timeText);
    svg += u"</svg>";
    return svg;
}

}  // namespace orvelle::check
