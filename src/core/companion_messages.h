#pragma once
// What Orvelle and its companion orvelle-abgleich.exe tell each other through WM_COPYDATA: the
// companion sends the last check of every watched address, Orvelle asks for a check now or says
// that the user has seen a change. Both programs build this one codec, so a payload means the same
// on both sides. What arrives comes from another process and is read as untrusted bytes: every
// length and count is checked against the bytes there are and against a limit, and a payload that
// does not read exactly is rejected whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvelle::core::companion {

// The windows each side looks for (the companion's background instance; Orvelle's main window).
inline constexpr char16_t kCompanionWindowClass[] = u"OrvelleAbgleichTray";
inline constexpr char16_t kOrvelleWindowClass[] = u"OrvelleMainWindow";
inline constexpr char16_t kCompanionExecutable[] = u"orvelle-abgleich.exe";

// COPYDATASTRUCT::dwData of the two kinds of payload.
inline constexpr std::uint32_t kStatusTag = 0x4F56'5331;   // "OVS1": companion -> Orvelle
inline constexpr std::uint32_t kRequestTag = 0x4F56'5231;  // "OVR1": Orvelle -> companion
inline constexpr std::uint32_t kProtocolVersion = 1;

// Limits that no honest payload reaches.
inline constexpr std::size_t kMaxEntries = 100'000;
inline constexpr std::size_t kMaxAddressUnits = 65'536;
inline constexpr std::size_t kMaxReasonUnits = 1'000;
inline constexpr std::size_t kMaxPayloadBytes = 32u << 20;

// The result of an address's last check, as the companion's page state names them.
enum class LastResult : std::uint8_t {
    Never = 0,
    First = 1,
    Unchanged = 2,
    Changed = 3,
    Failed = 4,
    NotCheckable = 5,
};

struct EntryStatus {
    std::u16string address;       // as the watch list holds it
    std::int64_t lastCheck = 0;   // seconds since 1970 (UTC); 0 for never
    LastResult result = LastResult::Never;
    std::uint64_t changeSize = 0; // characters the last check found changed
    std::u16string reason;        // why it failed or cannot be checked, in German
    bool unseen = false;          // a change the user has not seen yet

    bool operator==(const EntryStatus&) const = default;
};

enum class RequestKind : std::uint32_t {
    Hello = 1,     // Orvelle's window is there: send the status
    CheckNow = 2,  // check this address now
    Seen = 3,      // the user has seen this address's change
};

struct Request {
    RequestKind kind = RequestKind::Hello;
    std::u16string address;  // empty for Hello

    bool operator==(const Request&) const = default;
};

using Bytes = std::vector<std::uint8_t>;

// An address longer than kMaxAddressUnits is left out (it gets no mark); a longer reason is cut.
Bytes EncodeStatus(const std::vector<EntryStatus>& entries);
std::optional<std::vector<EntryStatus>> DecodeStatus(const std::uint8_t* data, std::size_t size);

// No value when the address is longer than kMaxAddressUnits.
std::optional<Bytes> EncodeRequest(const Request& request);
std::optional<Request> DecodeRequest(const std::uint8_t* data, std::size_t size);

}  // namespace orvelle::core::companion
