#pragma once
// The full path of this program's executable, however long.
#include <string>

namespace orvelle::abgleich {

std::wstring ExecutablePath();

}  // namespace orvelle::abgleich
