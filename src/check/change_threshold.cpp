#include "check/change_threshold.h"

#include "check/entry_choices.h"

namespace orvelle::check {
namespace {

// At least `characters`, or at least percent % of the text (compared without division).
bool AtLeast(std::size_t changeSize, std::size_t textLength, std::size_t characters, std::size_t percent) {
    return changeSize >= characters || changeSize * 100 >= textLength * percent;
}

}  // namespace

bool ReachesThreshold(int threshold, std::size_t changeSize, std::size_t textLength) {
    if (changeSize == 0) return false;
    switch (threshold) {
    case kSmallChanges: return AtLeast(changeSize, textLength, 100, 2);
    case kLargeChanges: return AtLeast(changeSize, textLength, 1000, 20);
    default: return true;
    }
}

}  // namespace orvelle::check
