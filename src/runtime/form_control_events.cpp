// What the form hears from the controls a user can put the focus in, through a subclass of each
// that the form owns: the leave-field validation event, the key-press filter, and the focus taken
// on a press before the control acts on it.
#include "runtime/form.h"

namespace orvelle::runtime {

void Form::ListenToControl(HWND control) {
    controlEvents_.push_back(std::make_unique<WindowSubclass>(
        control, [this, control](UINT message, WPARAM wParam, LPARAM) {
            return HandleControlMessage(control, message, wParam);
        }));
}

std::optional<LRESULT> Form::HandleControlMessage(HWND control, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_KILLFOCUS: {
        // Validate only when the focus goes to another window of this form: not when the user
        // switches to another program (NULL or a foreign root) or the form is hidden.
        const HWND gaining = reinterpret_cast<HWND>(wParam);
        if (gaining && hwnd_ && GetAncestor(gaining, GA_ROOT) == hwnd_ && !IsChild(control, gaining)) {
            if (const int id = ControlId(control)) OnValidate(id);
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Take the focus before the control acts on the press: the leave event of the field
        // that had it must come first. Wine's list view selects the row before focusing.
        const HWND focus = GetFocus();
        if (focus != control && !IsChild(control, focus)) SetFocus(control);
        break;
    }
    case WM_CHAR:
        if (const int id = ControlId(control)) {
            if (!OnKeyPress(id, static_cast<wchar_t>(wParam))) return 0;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

}  // namespace orvelle::runtime
