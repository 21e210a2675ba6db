/*
 * Keeps a count of reserved page-text bytes under one mutex: Acquire waits while the new amount
 * would not fit beside what others hold, and Release subtracts and wakes every waiter.
 */
#include "abgleich/page_text_budget.h"

#include <algorithm>

namespace orvelle::abgleich {

bool PageTextBudget::Acquire(std::size_t bytes, const std::function<bool()>& stopping) {
    std::unique_lock lock(mutex_);
    while (held_ != 0 && held_ + bytes > capacity_) {
        if (stopping()) return false;
        released_.wait_for(lock, std::chrono::milliseconds(100));
    }
    held_ += bytes;
    return true;
}

void PageTextBudget::Release(std::size_t bytes) {
    {
        std::lock_guard lock(mutex_);
        // The min keeps the count from wrapping below zero when more is released than is held.
        held_ -= std::min(bytes, held_);
    }
    released_.notify_all();
}

std::size_t ExpectedTextBytes(std::size_t lastTextLength) {
    constexpr std::size_t kSmallPage = 64u << 10;
    // Four times the last length covers two texts at two bytes per UTF-16 unit, so 100000 units
    // reserve 400000 bytes, while 0 reserves 65536.
    return std::max(kSmallPage, 2 * 2 * lastTextLength);
}

}  // namespace orvelle::abgleich
