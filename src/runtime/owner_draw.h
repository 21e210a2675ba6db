#pragma once
// Controls this code draws itself: stretched pictures, push buttons with a wrapped caption, and
// frames (a group-box border with a bold caption).
#include <windows.h>

#include <string>

namespace orvelle::runtime {

// A picture: the bitmap stretched over the control on the button face; the face alone without one.
void DrawStretchedPicture(const DRAWITEMSTRUCT& item, HBITMAP bitmap);
// A push button whose caption is word-wrapped and centred by this code: some platforms' buttons
// wrap inside margins so wide that a two-line caption needs three lines and loses the last.
void DrawWrappedButton(const DRAWITEMSTRUCT& item, int dpi);
// A frame's WM_PAINT: the etched border, and the caption in the font over its top edge.
void PaintFrame(HWND frame, HFONT font, const std::wstring& caption);

}  // namespace orvelle::runtime
