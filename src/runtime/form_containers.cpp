// Pages and frames: real child windows holding controls, so that a control's place is relative
// to its container as in the tables. They pass their controls' notifications on to the form; a
// frame paints its group-box border and caption.
#include "runtime/form.h"

#include "runtime/boundary_failure.h"
#include "runtime/control_class.h"
#include "runtime/owner_draw.h"

namespace orvelle::runtime {

bool Form::RegisterContainerClass() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW container{sizeof(container)};
    if (GetClassInfoExW(instance, kContainerClass, &container)) return true;
    container = WNDCLASSEXW{sizeof(container)};
    container.lpfnWndProc = &Form::ContainerProc;
    container.hInstance = instance;
    container.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    container.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    container.lpszClassName = kContainerClass;
    return RegisterClassExW(&container) != 0;
}

LRESULT Form::HandleContainerMessage(const Container& container, HWND window, UINT message,
                                     WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
        // Notifications of the controls inside reach the form's handlers.
        return SendMessageW(hwnd_, message, wParam, lParam);
    case WM_GETFONT:
        // A frame's font is its caption's.
        if (container.kind == ControlKind::Frame) return reinterpret_cast<LRESULT>(container.font);
        break;
    case WM_SHOWWINDOW:
        // A container waiting for its first show, this one or one inside it, is filled now.
        if (wParam) FillContainersShownWith(window);
        break;
    case WM_PAINT:
        if (container.kind == ControlKind::Frame) {
            PaintFrame(window, container.font, container.caption);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Form::ContainerProc(HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept {
    const auto* container = reinterpret_cast<Container*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!container || !container->form->hwnd_) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    if (GuardBoundary(L"container", message, [&] {
            result = container->form->HandleContainerMessage(*container, window, message, wParam,
                                                              lParam);
        }))
        return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace orvelle::runtime
