#pragma once
#include "runtime/control_layout.h"

#include <vector>

namespace orvelle::app {

// The main window's controls in twips, containers before what they hold.
const std::vector<runtime::ControlLayout>& Form1Layout();

// Outer size of the main window, twips.
inline constexpr int kForm1Width = 9300;
inline constexpr int kForm1Height = 6120;

}  // namespace orvelle::app
