/*
 * Maps each kind of layout-table control to the window class, styles and extended styles it is
 * created with, and gives the pixel height it is created at.
 */
#include "runtime/control_class.h"

#include "runtime/twips.h"

#include <commctrl.h>

namespace orvelle::runtime {

ControlClass ClassOf(const ControlLayout& item) {
    // The table's extraStyle is added to every kind's styles by OR, so it can add styles but
    // cannot remove any of the kind's own.
    const DWORD child = WS_CHILD | WS_VISIBLE | item.extraStyle;
    switch (item.kind) {
    case ControlKind::TabStrip: return {WC_TABCONTROLW, child | WS_CLIPSIBLINGS | WS_TABSTOP, 0};
    case ControlKind::Container:
    case ControlKind::Frame:
    case ControlKind::HiddenFrame:
        // WS_EX_CONTROLPARENT makes dialog-style Tab navigation look into the container's
        // children, and the clipping styles keep siblings and children from painting over each
        // other.
        return {kContainerClass, child | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
    case ControlKind::ListView: return {WC_LISTVIEWW, child | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::TextBox:
        return {WC_EDITW, child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::PasswordBox:
        return {WC_EDITW, child | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, WS_EX_CLIENTEDGE};
    case ControlKind::CaptionField: return {WC_EDITW, child | ES_READONLY | ES_AUTOHSCROLL, 0};
    case ControlKind::DropDownList:
        return {WC_COMBOBOXW, child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::Button: return {WC_BUTTONW, child | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::WrappedButton: return {WC_BUTTONW, child | WS_TABSTOP | BS_OWNERDRAW, 0};
    case ControlKind::CheckBox: return {WC_BUTTONW, child | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case ControlKind::Picture: return {WC_STATICW, child | SS_OWNERDRAW | SS_NOTIFY, 0};
    case ControlKind::Label: return {WC_STATICW, child | SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::StatusBar: return {STATUSCLASSNAMEW, child | CCS_BOTTOM, 0};
    }
    // This is reached only for a value outside the enumeration, and such a control becomes a plain
    // static.
    return {WC_STATICW, child, 0};
}

int WindowHeight(const ControlLayout& item, int dpi) {
    const int height = TwipsToPixels(item.height, dpi);
    // A combo box's window height is its opened list's bottom; the closed box takes its font's.
    if (item.kind == ControlKind::DropDownList) return height + TwipsToPixels(2400, dpi);
    return height;
}

}  // namespace orvelle::runtime
