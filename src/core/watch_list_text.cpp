/*
 * Turns watch entries into the stored plain text and back. Composing writes each entry's five
 * fields, with AppendNumber for the three numbers. Parsing cuts the text into records and each
 * record into fields with NextPiece. Once NextPiece's cursor becomes npos after the last piece,
 * every further read gives an empty field.
 */
#include "core/watch_list_text.h"

#include "core/leading_number.h"

namespace orvelle::core {
namespace {

void AppendNumber(std::u16string& out, int value) {
    // Twelve places hold the longest int, INT_MIN: ten digits and a sign. Digits are written
    // backwards from the end, so -42 fills '2', then '4', then '-', and appends "-42".
    char16_t digits[12];
    char16_t* end = digits + 12;
    char16_t* at = end;
    // Through unsigned, so that INT_MIN has a magnitude too.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        *--at = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--at = u'-';
    out.append(at, end);
}

// The piece of the text from start up to the next separator (or the end); start moves past it.
// npos once the text has no piece left.
std::u16string_view NextPiece(std::u16string_view text, size_t& start, char16_t separator) {
    if (start == std::u16string_view::npos) return {};
    const size_t end = text.find(separator, start);
    // With no separator left, the rest of the text is the piece and start becomes npos. In "a\tb"
    // the first call gives "a" and start 2, the second gives "b" and npos, and a third gives the
    // empty piece.
    const std::u16string_view piece = text.substr(start, end == std::u16string_view::npos ? end : end - start);
    start = end == std::u16string_view::npos ? end : end + 1;
    return piece;
}

}  // namespace

void ComposeWatchListText(const std::vector<WatchEntry>& entries, std::u16string& out) {
    out.clear();
    bool first = true;
    for (const WatchEntry& entry : entries) {
        if (!first) out += kRecordSeparator;
        first = false;
        out += entry.name;
        out += kFieldSeparator;
        out += entry.address;
        out += kFieldSeparator;
        AppendNumber(out, entry.interval);
        out += kFieldSeparator;
        AppendNumber(out, entry.alarmType);
        out += kFieldSeparator;
        AppendNumber(out, entry.alarmThreshold);
    }
}

std::u16string ComposeWatchListText(const std::vector<WatchEntry>& entries) {
    std::u16string text;
    ComposeWatchListText(entries, text);
    return text;
}

WatchEntry ParseWatchRecord(std::u16string_view record) {
    size_t at = 0;
    WatchEntry entry;
    entry.name = NextPiece(record, at, kFieldSeparator);
    entry.address = NextPiece(record, at, kFieldSeparator);
    entry.interval = LeadingNumber(NextPiece(record, at, kFieldSeparator));
    entry.alarmType = LeadingNumber(NextPiece(record, at, kFieldSeparator));
    entry.alarmThreshold = LeadingNumber(NextPiece(record, at, kFieldSeparator));
    return entry;
}

std::vector<WatchEntry> ParseWatchListText(std::u16string_view text) {
    std::vector<WatchEntry> entries;
    // Without this check the empty text would yield one empty entry. A trailing CR still yields a
    // final entry with an empty name and zero numbers.
    if (text.empty()) return entries;
    size_t at = 0;
    while (at != std::u16string_view::npos) {
        entries.push_back(ParseWatchRecord(NextPiece(text, at, kRecordSeparator)));
    }
    return entries;
}

}  // namespace orvelle::core
