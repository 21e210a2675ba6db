// The companion's messages as Orvelle and the companion read them from another process: any bytes
// either decode to a payload that encodes back to exactly those bytes, or are rejected.
#include "core/companion_messages.h"

#include "fuzz_check.h"

#include <cstdint>

using namespace orvelle::core::companion;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto status = DecodeStatus(data, size)) {
        FUZZ_CHECK(status->size() <= kMaxEntries);
        for (const EntryStatus& entry : *status)
            FUZZ_CHECK(entry.address.size() <= kMaxAddressUnits && entry.reason.size() <= kMaxReasonUnits && entry.lastCheck >= 0);
        FUZZ_CHECK(EncodeStatus(*status) == Bytes(data, data + size));
    }
    if (const auto request = DecodeRequest(data, size)) {
        FUZZ_CHECK((request->kind == RequestKind::Hello) == request->address.empty());
        const auto again = EncodeRequest(*request);
        FUZZ_CHECK(again && *again == Bytes(data, data + size));
    }
    return 0;
}
