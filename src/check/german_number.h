#pragma once
#include <cstddef>
#include <string>

namespace orvelle::check {

// The number with a dot between groups of three digits, as German texts write it: "1.234.567".
std::u16string GroupedNumber(std::size_t number);

}  // namespace orvelle::check
