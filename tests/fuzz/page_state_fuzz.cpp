// The state file of a watched page, whatever the disk holds: read without fault (whole or as
// damaged as it is), and what is written of what was read reads back as the same state and
// writes again as the same text.
#include "check/page_state.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

#include <cstddef>
#include <string>
#include <string_view>

using namespace orvelle;

namespace {

bool HasCarriageReturn(std::u16string_view text) { return text.find(u'\r') != std::u16string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ExactBytes file(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto read = check::ParsePageState(file);
    // Taking over an old folder reads what ended of any file, and of a whole one the same.
    const check::PageState damaged = check::ParseDamagedPageState(file);
    if (!read) return 0;
    FUZZ_CHECK(damaged == *read);
    const std::string written = check::ComposePageState(*read);
    const auto reread = check::ParsePageState(fuzz::ExactBytes(written));
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(check::ComposePageState(*reread) == written);
    // A value keeps every character but a line break, which the file cannot hold.
    const bool lineBreaks = HasCarriageReturn(read->address) || HasCarriageReturn(read->detail) ||
                            HasCarriageReturn(read->etag) || HasCarriageReturn(read->lastModified) ||
                            HasCarriageReturn(read->fetchedHash);
    if (!lineBreaks) FUZZ_CHECK(*reread == *read);
    // However many notices the file lists, one of each kind at most is raised.
    for (std::size_t i = 0; i < read->pendingNotices.size(); ++i)
        for (std::size_t j = i + 1; j < read->pendingNotices.size(); ++j)
            FUZZ_CHECK(read->pendingNotices[i].kind != read->pendingNotices[j].kind);
    return 0;
}
