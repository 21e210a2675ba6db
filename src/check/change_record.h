#pragma once
// A change the companion found on a page, as its history keeps it: when, how large (characters
// against the text the user had seen then), and the change as the report shows it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvelle::check {

struct ChangeRecord {
    std::int64_t time = 0;       // seconds since 1970 (UTC)
    std::size_t size = 0;        // characters
    std::u16string html;         // ChangeHtml output: the report's own escaped fragment

    bool operator==(const ChangeRecord&) const = default;
};

}  // namespace orvelle::check
