#pragma once
// The page text a pass holds at once. A check reserves what its texts are expected to take (the
// new text and the seen one) before it fetches, and gives it back when it is stored; a page that
// does not fit beside the others waits for room rather than the pass growing. A page larger than
// the whole budget goes when nothing else is held, alone, so every page is checked in the end.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace orvelle::abgleich {

// Eight pages of 8 MB compared one after the other rather than side by side: the pass stays
// within what one such page costs.
inline constexpr std::size_t kPageTextBudgetBytes = 64u << 20;

class PageTextBudget {
public:
    explicit PageTextBudget(std::size_t bytes) : capacity_(bytes) {}

    // Waits until the bytes fit, asking stopping() every tenth of a second; false, with nothing
    // reserved, when it says the pass is ending.
    bool Acquire(std::size_t bytes, const std::function<bool()>& stopping);
    void Release(std::size_t bytes);

private:
    std::mutex mutex_;
    std::condition_variable released_;
    const std::size_t capacity_;
    std::size_t held_ = 0;
};

// What a check of a page is expected to hold: its text of the last check and a new one of the
// same length, as UTF-16. A page never fetched yet reserves a small page's worth.
std::size_t ExpectedTextBytes(std::size_t lastTextLength);

}  // namespace orvelle::abgleich
