// The form's life cycle (load, show, hide, unload) and the dispatch of its window's messages.
#include "runtime/form.h"

#include "runtime/boundary_failure.h"
#include "runtime/make_font.h"
#include "runtime/twips.h"

#include <algorithm>
#include <utility>

namespace orvelle::runtime {
namespace {

std::vector<Form*>& LoadedForms() {
    static std::vector<Form*> forms;
    return forms;
}
bool g_quitWhenLastUnloaded = true;

// Sets a flag for a scope and gives it its former value back however the scope ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), former_(std::exchange(flag, true)) {}
    ~FlagScope() { flag_ = former_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool former_;
};

void Forget(Form* form) {
    auto& forms = LoadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}

}  // namespace

Form::Form() = default;

Form::~Form() {
    if (hwnd_) {
        // A form destroyed without unloading (a test ending early): tear the window down.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
        Forget(this);
    }
}

bool Form::RegisterWindowClass() const {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{sizeof(wc)};
    if (GetClassInfoExW(instance, WindowClassName(), &wc)) return true;
    wc = WNDCLASSEXW{sizeof(wc)};
    wc.lpfnWndProc = &Form::StaticWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = WindowClassName();
    if (IconResource()) {
        wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconResource()),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), LR_SHARED));
        wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconResource()),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }
    return RegisterClassExW(&wc) && RegisterContainerClass();
}

int Form::ScreenDpi() const { return SystemDpi(); }

bool Form::Load() {
    if (hwnd_) return true;
    if (!RegisterWindowClass()) return false;
    dpi_ = ScreenDpi();
    // The font the layout tables were drawn for: MS Sans Serif 8.25 pt (Windows maps the name
    // to its TrueType successor). Falls back to the system's message font.
    fonts_[FontKind::Default] = MakeFont(L"MS Sans Serif", 825, dpi_, FW_NORMAL, false);
    if (!fonts_[FontKind::Default]) {
        NONCLIENTMETRICSW metrics{sizeof(metrics)};
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        fonts_[FontKind::Default] = UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
    }
    defaultFont_ = fonts_[FontKind::Default].get();

    destroying_ = false;
    hwnd_ = CreateWindowExW(WindowExStyle(), WindowClassName(), L"", WindowStyle(), CW_USEDEFAULT,
                            CW_USEDEFAULT, 100, 100, OwnerWindow(), nullptr, GetModuleHandleW(nullptr),
                            this);
    if (!hwnd_) return false;
    LoadedForms().push_back(this);
    CreateControls();
    OnControlsCreated();

    loading_ = true;
    hiddenDuringLoad_ = false;
    Form_Load();
    loading_ = false;
    if (hwnd_ && !hiddenDuringLoad_) Show();
    return true;
}

void Form::Show() {
    if (!hwnd_) return;
    if (loading_) hiddenDuringLoad_ = false;
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd_);
    // As on any form, the first control in tab order has the focus when none has it yet.
    if (!FocusedControlId()) MoveFocus(false);
}

void Form::Hide() {
    if (!hwnd_) return;
    if (loading_) hiddenDuringLoad_ = true;
    ShowWindow(hwnd_, SW_HIDE);
}

bool Form::IsVisible() const { return hwnd_ && IsWindowVisible(hwnd_); }

bool Form::Unload(int mode) {
    if (!hwnd_) return true;
    bool cancel = false;
    GuardBoundary(L"Form_QueryUnload", currentMessage_, [&] { Form_QueryUnload(cancel, mode); });
    if (cancel || !hwnd_) return false;
    GuardBoundary(L"Form_Unload", currentMessage_, [&] { Form_Unload(cancel); });
    if (cancel || !hwnd_) return false;
    DestroyWindow(hwnd_);
    return true;
}

const ControlLayout* Form::LayoutOf(int id) const {
    for (const auto& item : Layout())
        if (item.id == id) return &item;
    return nullptr;
}

LRESULT Form::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam) {
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        }
        break;
    case WM_NOTIFY: {
        bool handled = false;
        const LRESULT result = OnNotify(*reinterpret_cast<const NMHDR*>(lParam), handled);
        if (handled) return result;
        break;
    }
    case WM_DRAWITEM:
        if (DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_CTLCOLORSTATIC: {
        // Caption fields are read-only edits shown on the menu colour.
        const int id = ControlId(reinterpret_cast<HWND>(lParam));
        const ControlLayout* item = id ? LayoutOf(id) : nullptr;
        if (item && item->kind == ControlKind::CaptionField) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_MENU));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_MENU));
        }
        break;
    }
    case WM_SHOWWINDOW:
        // A container waiting for its first show that is visible inside the form appears with it.
        if (wParam) FillContainersShownWith(hwnd_);
        break;
    case WM_SETCURSOR: {
        const int id = ControlId(reinterpret_cast<HWND>(wParam));
        const ControlLayout* item = id ? LayoutOf(id) : nullptr;
        if (item && item->kind == ControlKind::Picture) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            ShowToolTipsFrom(reinterpret_cast<HWND>(wParam));
            return TRUE;
        }
        break;
    }
    case WM_ACTIVATE:
        // Give the focus back to the control that had it when the form was left (another
        // program, a message box, hiding): its leave event then still comes when the user moves
        // on, so an edit begun before the switch is not lost.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            lastFocus_ = (focus && IsChild(hwnd_, focus)) ? focus : nullptr;
        } else if (lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) &&
                   IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            // The close box, the system menu and Alt+F4 all arrive here first; DefWindowProc
            // then sends the WM_CLOSE, which this marks as the user's.
            const FlagScope fromSystemCommand(closeFromSystemCommand_);
            return WindowProc(message, wParam, lParam);
        }
        break;
    case WM_CLOSE: {
        // A WM_CLOSE without SC_CLOSE before it comes from another program: the task manager's
        // "End task", taskkill without /F, an uninstaller asking the program to end.
        const int mode = closeFromSystemCommand_ ? kUnloadByUser : kUnloadByTaskManager;
        closeFromSystemCommand_ = false;
        Unload(mode);
        return 0;
    }
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) Unload(kUnloadByWindows);
        return 0;
    case WM_DESTROY:
        destroying_ = true;
        OnDestroy();
        break;
    case WM_NCDESTROY:
        OnNcDestroy();
        return 0;
    default:
        break;
    }
    return WindowProc(message, wParam, lParam);
}

void Form::OnNcDestroy() {
    // The controls went before the form's window, and their subclasses with them.
    hwnd_ = nullptr;
    toolTip_ = nullptr;
    controls_.clear();
    ids_.clear();
    controlEvents_.clear();
    waitingContainers_.clear();
    Forget(this);
    if (LoadedForms().empty() && g_quitWhenLastUnloaded) PostQuitMessage(0);
}

// A message whose handling threw: the default processing, except where that would close or end
// the program behind the unload handlers' back (DefWindowProc destroys the window on WM_CLOSE)
// or where the default answer would keep Windows from ending the session.
LRESULT Form::AnswerAfterFailure(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
    case WM_ENDSESSION:
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) return 0;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Form::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                        LPARAM lParam) noexcept {
    Form* form = nullptr;
    if (message == WM_NCCREATE) {
        form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    } else {
        form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
    const UINT outer = std::exchange(form->currentMessage_, message);
    LRESULT result = 0;
    const bool handled = GuardBoundary(L"form", message, [&] {
        result = form->HandleMessage(message, wParam, lParam);
    });
    // After WM_NCDESTROY the form has let go of the window (and may be gone).
    if (message == WM_NCDESTROY) return 0;
    form->currentMessage_ = outer;
    return handled ? result : form->AnswerAfterFailure(message, wParam, lParam);
}

bool Form::PreTranslate(const MSG& msg) {
    if (!msg.hwnd) return false;
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    for (Form* form : LoadedForms())
        if (form->hwnd_ == root) return form->HandleKey(msg);
    return false;
}

int Form::LoadedCount() { return static_cast<int>(LoadedForms().size()); }

void Form::SetQuitWhenLastUnloaded(bool quit) { g_quitWhenLastUnloaded = quit; }

}  // namespace orvelle::runtime
