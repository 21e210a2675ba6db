#pragma once
// Reading the stored list's value as it lies in the registry. Another program, an old version, a
// registry tool or a disk error may have left it damaged or of another type; whatever text it
// holds is read, and a value that did not read cleanly is kept once as "TrackList.bak" before
// the first save overwrites it.
#include <string>
#include <vector>

namespace orvelle::watchlist {

inline constexpr wchar_t kTrackListBackupKey[] = L"TrackList.bak";

struct TrackListValue {
    bool present = false;
    // Exactly what the program writes: REG_SZ of hex digits, a length that is a multiple of four
    // and a decoded text that is well-formed.
    bool clean = true;
    unsigned long type = 0;
    unsigned long bytes = 0;         // the size of the value's data
    std::vector<unsigned char> raw;  // the value's data as stored, when it is not clean
};

// The scrambled text the value holds, into text (whose capacity is reused): a string value of
// any string type up to its first zero; binary data that spell hex digits as UTF-16 or as single
// bytes; nothing for anything else. What was read, and whether its form was clean, goes into
// value; whether the text itself is well-formed only its unscrambling tells (NoteMalformedText).
void ReadTrackListValue(std::u16string& text, TrackListValue& value);
// The stored list's plain text as the program reads it at start, from the value of whatever type
// it is (stored is the buffer for the scrambled text). The companion reads it the same way.
std::u16string ReadTrackListText(std::u16string& stored, TrackListValue& value);
// A value of clean form whose text did not unscramble cleanly: keeps its data (the text and its
// terminating zeros, as read) for the copy.
void NoteMalformedText(const std::u16string& text, TrackListValue& value);

}  // namespace orvelle::watchlist
