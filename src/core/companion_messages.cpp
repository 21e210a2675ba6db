/*
 * Turns the status list and the requests into byte payloads and back again. Writer appends
 * fixed-width little-endian integers and UTF-16 texts that carry their length first. Reader
 * consumes the same shapes from a bounded buffer, and each read fails rather than pass the end.
 * Every payload starts with kProtocolVersion: a status payload then holds a count and its entries,
 * and a request holds its kind and one address. Decoding rejects a payload whole on any short
 * read, bad value or trailing byte.
 */
#include "core/companion_messages.h"

#include <algorithm>

namespace orvelle::core::companion {
namespace {

// Little-endian, whatever the machine: both programs may one day be built for other targets.
class Writer {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void U32(std::uint32_t value) { Little(value, 4); }
    void U64(std::uint64_t value) { Little(value, 8); }
    // Writes the given length, then only the first units code units, so a caller can cut a text
    // this way; units must not exceed text.size().
    void Text(const std::u16string& text, std::size_t units) {
        U32(static_cast<std::uint32_t>(units));
        for (std::size_t i = 0; i < units; ++i) Little(text[i], 2);
    }
    Bytes Take() { return std::move(bytes_); }

private:
    // Byte i holds bits 8*i and up: 0x0102 written with count 2 gives the bytes 0x02, 0x01.
    void Little(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    Bytes bytes_;
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool U8(std::uint8_t& value) {
        std::uint64_t v;
        if (!Little(1, v)) return false;
        value = static_cast<std::uint8_t>(v);
        return true;
    }
    bool U32(std::uint32_t& value) {
        std::uint64_t v;
        if (!Little(4, v)) return false;
        value = static_cast<std::uint32_t>(v);
        return true;
    }
    bool U64(std::uint64_t& value) { return Little(8, value); }
    // The length is checked against the limit and against the bytes there are before anything
    // is allocated for it.
    bool Text(std::u16string& text, std::size_t maxUnits) {
        std::uint32_t units;
        // Each unit takes two bytes, so half the remaining bytes bounds the count. This check is
        // also why the two-byte reads below cannot run short.
        if (!U32(units) || units > maxUnits || units > (size_ - position_) / 2) return false;
        text.resize(units);
        for (std::uint32_t i = 0; i < units; ++i) {
            std::uint64_t unit;
            Little(2, unit);
            text[i] = static_cast<char16_t>(unit);
        }
        return true;
    }
    bool AtEnd() const { return position_ == size_; }
    std::size_t Left() const { return size_ - position_; }

private:
    bool Little(int count, std::uint64_t& value) {
        // The check compares against the bytes left rather than adding count to position_, so it
        // cannot overflow.
        if (size_ - position_ < static_cast<std::size_t>(count)) return false;
        value = 0;
        for (int i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(data_[position_ + i]) << (8 * i);
        position_ += static_cast<std::size_t>(count);
        return true;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Of an entry: a length (4), the shortest address (0), time (8), result (1), unseen (1), size
// (8), a reason's length (4).
constexpr std::size_t kSmallestEntryBytes = 4 + 8 + 1 + 1 + 8 + 4;

// Fields are read in the order EncodeStatus writes them. A failure may leave the entry partly
// filled, but DecodeStatus then drops the whole list.
bool ReadEntry(Reader& reader, EntryStatus& entry) {
    std::uint64_t time;
    std::uint8_t result, unseen;
    if (!reader.Text(entry.address, kMaxAddressUnits) || !reader.U64(time) || !reader.U8(result) ||
        !reader.U8(unseen) || !reader.U64(entry.changeSize) || !reader.Text(entry.reason, kMaxReasonUnits))
        return false;
    // A result byte beyond the last enumerator, or an unseen byte other than 0 or 1, is refused,
    // so the casts below yield only declared values.
    if (result > static_cast<std::uint8_t>(LastResult::NotCheckable) || unseen > 1) return false;
    entry.lastCheck = static_cast<std::int64_t>(time);
    // A stored time above INT64_MAX turns negative in the cast above. EncodeStatus never writes
    // one, since it clamps negative times to 0.
    if (entry.lastCheck < 0) return false;
    entry.result = static_cast<LastResult>(result);
    entry.unseen = unseen == 1;
    return true;
}

// A null pointer is accepted only with size 0. Anything over kMaxPayloadBytes is refused before a
// byte is read.
bool Usable(const std::uint8_t* data, std::size_t size) {
    return (data != nullptr || size == 0) && size <= kMaxPayloadBytes;
}

}  // namespace

Bytes EncodeStatus(const std::vector<EntryStatus>& entries) {
    // Pointers pick the entries to send, so the count written below matches the entries that
    // follow. Overlong addresses are skipped, and at most kMaxEntries are sent.
    std::vector<const EntryStatus*> sent;
    for (const EntryStatus& entry : entries)
        if (entry.address.size() <= kMaxAddressUnits && sent.size() < kMaxEntries) sent.push_back(&entry);
    Writer writer;
    writer.U32(kProtocolVersion);
    writer.U32(static_cast<std::uint32_t>(sent.size()));
    for (const EntryStatus* entry : sent) {
        writer.Text(entry->address, entry->address.size());
        // A negative time is sent as 0; the decoder accepts it, and LastCheckText shows it as
        // never checked.
        writer.U64(static_cast<std::uint64_t>(std::max<std::int64_t>(entry->lastCheck, 0)));
        writer.U8(static_cast<std::uint8_t>(entry->result));
        writer.U8(entry->unseen ? 1 : 0);
        writer.U64(entry->changeSize);
        // The reason is cut to kMaxReasonUnits, so the decoder's limit is never exceeded.
        writer.Text(entry->reason, std::min(entry->reason.size(), kMaxReasonUnits));
    }
    return writer.Take();
}

std::optional<std::vector<EntryStatus>> DecodeStatus(const std::uint8_t* data, std::size_t size) {
    if (!Usable(data, size)) return std::nullopt;
    Reader reader(data, size);
    std::uint32_t version, count;
    if (!reader.U32(version) || version != kProtocolVersion || !reader.U32(count)) return std::nullopt;
    // Each entry needs at least kSmallestEntryBytes (26 bytes). A count that the remaining bytes
    // cannot hold is therefore refused before the vector is allocated: 100 bytes left allow at
    // most 3 entries.
    if (count > kMaxEntries || count > reader.Left() / kSmallestEntryBytes) return std::nullopt;
    std::vector<EntryStatus> entries(count);
    for (EntryStatus& entry : entries)
        if (!ReadEntry(reader, entry)) return std::nullopt;
    // A byte after the last entry makes the whole payload invalid.
    if (!reader.AtEnd()) return std::nullopt;
    return entries;
}

std::optional<Bytes> EncodeRequest(const Request& request) {
    // An overlong address is refused rather than cut, because DecodeRequest would reject it.
    if (request.address.size() > kMaxAddressUnits) return std::nullopt;
    Writer writer;
    writer.U32(kProtocolVersion);
    writer.U32(static_cast<std::uint32_t>(request.kind));
    writer.Text(request.address, request.address.size());
    return writer.Take();
}

std::optional<Request> DecodeRequest(const std::uint8_t* data, std::size_t size) {
    if (!Usable(data, size)) return std::nullopt;
    Reader reader(data, size);
    std::uint32_t version, kind;
    Request request;
    if (!reader.U32(version) || version != kProtocolVersion || !reader.U32(kind) ||
        !reader.Text(request.address, kMaxAddressUnits) || !reader.AtEnd())
        return std::nullopt;
    // The kind is checked only after the whole payload has been read. Hello must carry no address,
    // CheckNow and Seen must carry one, and any other number is rejected.
    switch (static_cast<RequestKind>(kind)) {
    case RequestKind::Hello:
        if (!request.address.empty()) return std::nullopt;
        break;
    case RequestKind::CheckNow:
    case RequestKind::Seen:
        if (request.address.empty()) return std::nullopt;
        break;
    default: return std::nullopt;
    }
    request.kind = static_cast<RequestKind>(kind);
    return request;
}

}  // namespace orvelle::core::companion
