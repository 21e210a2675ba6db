#pragma once
// The window class and styles each kind of control of a layout table is created with.
#include "runtime/control_layout.h"

#include <windows.h>

namespace orvelle::runtime {

// The class of pages and frames: a plain child window that holds controls.
inline constexpr wchar_t kContainerClass[] = L"OrvelleContainer";

struct ControlClass {
    const wchar_t* name;
    DWORD style;    // WS_CHILD | WS_VISIBLE, the kind's own styles and the table's extra style
    DWORD exStyle;
};

ControlClass ClassOf(const ControlLayout& item);
// The window's height in pixels: a drop-down list's includes the room for its opened list.
int WindowHeight(const ControlLayout& item, int dpi);

}  // namespace orvelle::runtime
