#pragma once
// One control of a form's layout table: kind, container, rectangle in twips, caption, tab order.
#include <windows.h>

namespace orvelle::runtime {

enum class ControlKind {
    TabStrip,        // SysTabControl32; tabs are added by the form
    Container,       // a plain page: a child window that holds other controls
    Frame,           // a container that paints a group-box border and its caption
    HiddenFrame,     // a container whose border and caption are not shown
    ListView,
    TextBox,
    PasswordBox,     // a text box showing "*" for every character
    CaptionField,    // a read-only borderless text field used as a label
    DropDownList,
    Button,
    WrappedButton,   // a push button whose long caption this code wraps over several lines
    CheckBox,
    Picture,         // a stretched bitmap; clickable, with a hand pointer and a tool tip
    Label,           // static text
    StatusBar,       // along the bottom edge; the rectangle's height only is used
};

enum class FontKind {
    Default,         // the form's default font
    Bold,            // MS Sans Serif 8.25 pt bold
    TabCaption,      // Arial 11.25 pt bold italic
    LabelArial,      // Arial 9.75 pt
};

// The kinds a user can put the focus in: they get the leave event, the key filter and the
// focus on a press. Pages, frames, labels and pictures do not.
constexpr bool TakesFocus(ControlKind kind) {
    switch (kind) {
    case ControlKind::TabStrip:
    case ControlKind::ListView:
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
    case ControlKind::DropDownList:
    case ControlKind::Button:
    case ControlKind::WrappedButton:
    case ControlKind::CheckBox: return true;
    default: return false;
    }
}

constexpr bool IsContainerKind(ControlKind kind) {
    return kind == ControlKind::Container || kind == ControlKind::Frame ||
           kind == ControlKind::HiddenFrame;
}

struct ControlLayout {
    int id;
    ControlKind kind;
    int container;       // id of the containing control, 0 for the form's client area
    int left, top, width, height;  // twips, relative to the container
    const wchar_t* caption;
    int tabIndex;        // -1: takes no focus
    FontKind font = FontKind::Default;
    DWORD extraStyle = 0;
    const wchar_t* toolTip = nullptr;  // pictures only
    int bitmap = 0;                    // pictures only: resource id
};

}  // namespace orvelle::runtime
