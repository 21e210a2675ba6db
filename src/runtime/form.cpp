#include "runtime/form.h"

#include "runtime/bold_caption_font.h"
#include "runtime/make_font.h"
#include "runtime/twips.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <unordered_map>

namespace orvelle::runtime {
namespace {

constexpr wchar_t kContainerClass[] = L"OrvelleContainer";
// The controls' own window procedures, replaced by ours. Kept in the process, not in window
// properties: under Wine every property look-up is a round trip to the wineserver, and
// SetWindowSubclass made each list-view message cost several hundred microseconds.
struct ControlHook {
    Form* form;
    WNDPROC previous;
};
std::unordered_map<HWND, ControlHook>& ControlHooks() {
    static std::unordered_map<HWND, ControlHook> hooks;
    return hooks;
}

std::vector<Form*>& LoadedForms() {
    static std::vector<Form*> forms;
    return forms;
}
bool g_quitWhenLastUnloaded = true;

// The kinds a user can put the focus in: they get the leave event, the key filter and the
// focus on a press. Pages, frames, labels and pictures do not.
bool TakesFocus(ControlKind kind) {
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

bool IsContainerKind(ControlKind kind) {
    return kind == ControlKind::Container || kind == ControlKind::Frame ||
           kind == ControlKind::HiddenFrame;
}

wchar_t MnemonicOf(const wchar_t* caption) {
    if (!caption) return 0;
    for (const wchar_t* p = caption; *p; ++p) {
        if (*p == L'&') {
            if (p[1] == L'&') { ++p; continue; }
            return static_cast<wchar_t>(std::towupper(p[1]));
        }
    }
    return 0;
}

}  // namespace

// A page or frame: a real child window holding controls; it passes their notifications to the
// form and, for a frame, paints the group-box border and caption.
struct Form::Container {
    Form* form;
    ControlKind kind;
    std::wstring caption;
    HFONT font;
};

Form::Form() = default;

Form::~Form() {
    if (hwnd_) {
        // A form destroyed without unloading (a test ending early): tear the window down.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
        auto& forms = LoadedForms();
        forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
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
    if (!RegisterClassExW(&wc)) return false;

    WNDCLASSEXW container{sizeof(container)};
    if (!GetClassInfoExW(instance, kContainerClass, &container)) {
        container = WNDCLASSEXW{sizeof(container)};
        container.lpfnWndProc = &Form::ContainerProc;
        container.hInstance = instance;
        container.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        container.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        container.lpszClassName = kContainerClass;
        RegisterClassExW(&container);
    }
    return true;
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
    Form_QueryUnload(cancel, mode);
    if (cancel || !hwnd_) return false;
    Form_Unload(cancel);
    if (cancel || !hwnd_) return false;
    DestroyWindow(hwnd_);
    return true;
}

HWND Form::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

int Form::ControlId(HWND control) const {
    const auto it = ids_.find(control);
    return it == ids_.end() ? 0 : it->second;
}

const ControlLayout* Form::LayoutOf(int id) const {
    for (const auto& item : Layout())
        if (item.id == id) return &item;
    return nullptr;
}

namespace {
RECT OuterRect(HWND hwnd) {
    WINDOWPLACEMENT placement{sizeof(placement)};
    RECT rect{};
    if (IsIconic(hwnd) && GetWindowPlacement(hwnd, &placement)) {
        // The normal position is in work-area coordinates: a taskbar at the top or the left
        // would otherwise shift a position stored while minimised.
        RECT workArea{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
        rect = placement.rcNormalPosition;
        OffsetRect(&rect, workArea.left, workArea.top);
        return rect;
    }
    GetWindowRect(hwnd, &rect);
    return rect;
}
}  // namespace

int Form::LeftTwips() const { return PixelsToTwips(OuterRect(hwnd_).left, dpi_); }
int Form::TopTwips() const { return PixelsToTwips(OuterRect(hwnd_).top, dpi_); }
int Form::WidthTwips() const {
    const RECT r = OuterRect(hwnd_);
    return PixelsToTwips(r.right - r.left, dpi_);
}
int Form::HeightTwips() const {
    const RECT r = OuterRect(hwnd_);
    return PixelsToTwips(r.bottom - r.top, dpi_);
}

void Form::SetLeftTwips(int left) {
    const RECT r = OuterRect(hwnd_);
    SetWindowPos(hwnd_, nullptr, TwipsToPixels(left, dpi_), r.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetTopTwips(int top) {
    const RECT r = OuterRect(hwnd_);
    SetWindowPos(hwnd_, nullptr, r.left, TwipsToPixels(top, dpi_), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetOuterSizeTwips(int width, int height) {
    SetWindowPos(hwnd_, nullptr, 0, 0, TwipsToPixels(width, dpi_), TwipsToPixels(height, dpi_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetClientSizeTwips(int width, int height) {
    RECT rect{0, 0, TwipsToPixels(width, dpi_), TwipsToPixels(height, dpi_)};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::MoveControlTwips(int id, int left, int top, int width, int height) {
    if (HWND control = Control(id))
        MoveWindow(control, TwipsToPixels(left, dpi_), TwipsToPixels(top, dpi_),
                   TwipsToPixels(width, dpi_), TwipsToPixels(height, dpi_), TRUE);
}

HFONT Form::FontFor(FontKind kind) {
    auto& font = fonts_[kind];
    if (!font) {
        switch (kind) {
        case FontKind::Bold: font = MakeBoldCaptionFont(dpi_); break;
        case FontKind::TabCaption: font = MakeFont(L"Arial", 1125, dpi_, FW_BOLD, true); break;
        case FontKind::LabelArial: font = MakeFont(L"Arial", 975, dpi_, FW_NORMAL, false); break;
        case FontKind::Default: break;
        }
    }
    return font ? font.get() : defaultFont_;
}

void Form::CreateControls() {
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    for (const auto& item : Layout()) {
        HWND parent = item.container ? Control(item.container) : hwnd_;
        if (!parent) continue;
        if (HWND control = CreateControl(item, parent)) {
            controls_[item.id] = control;
            ids_[control] = item.id;
        }
    }
    // Pages lie over the tab strip: keep the strip at the bottom of the z-order and clipped
    // by them. Focus order does not depend on z-order here (see MoveFocus).
    for (const auto& item : Layout()) {
        if (item.kind == ControlKind::TabStrip)
            SetWindowPos(Control(item.id), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

HWND Form::CreateControl(const ControlLayout& item, HWND parent) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const int x = TwipsToPixels(item.left, dpi_), y = TwipsToPixels(item.top, dpi_);
    const int w = TwipsToPixels(item.width, dpi_), h = TwipsToPixels(item.height, dpi_);
    DWORD style = WS_CHILD | WS_VISIBLE | item.extraStyle;
    DWORD exStyle = 0;
    const wchar_t* cls = nullptr;
    const wchar_t* text = item.caption ? item.caption : L"";
    int height = h;
    switch (item.kind) {
    case ControlKind::TabStrip: cls = WC_TABCONTROLW; style |= WS_CLIPSIBLINGS | WS_TABSTOP; break;
    case ControlKind::Container:
    case ControlKind::Frame:
    case ControlKind::HiddenFrame:
        cls = kContainerClass;
        style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        exStyle |= WS_EX_CONTROLPARENT;
        break;
    case ControlKind::ListView: cls = WC_LISTVIEWW; style |= WS_TABSTOP; exStyle |= WS_EX_CLIENTEDGE; break;
    case ControlKind::TextBox: cls = WC_EDITW; style |= WS_TABSTOP | ES_AUTOHSCROLL; exStyle |= WS_EX_CLIENTEDGE; break;
    case ControlKind::PasswordBox:
        cls = WC_EDITW;
        style |= WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
    case ControlKind::CaptionField: cls = WC_EDITW; style |= ES_READONLY | ES_AUTOHSCROLL; break;
    case ControlKind::DropDownList:
        cls = WC_COMBOBOXW;
        style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
        height = h + TwipsToPixels(2400, dpi_);  // room for the opened list
        break;
    case ControlKind::Button: cls = WC_BUTTONW; style |= WS_TABSTOP | BS_PUSHBUTTON; break;
    case ControlKind::WrappedButton: cls = WC_BUTTONW; style |= WS_TABSTOP | BS_OWNERDRAW; break;
    case ControlKind::CheckBox: cls = WC_BUTTONW; style |= WS_TABSTOP | BS_AUTOCHECKBOX; break;
    case ControlKind::Picture: cls = WC_STATICW; style |= SS_OWNERDRAW | SS_NOTIFY; break;
    case ControlKind::Label: cls = WC_STATICW; style |= SS_LEFT | SS_NOPREFIX; break;
    case ControlKind::StatusBar: cls = STATUSCLASSNAMEW; style |= CCS_BOTTOM; break;
    }
    HWND control = CreateWindowExW(exStyle, cls, text, style, x, y, w, height, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance,
                                   nullptr);
    if (!control) return nullptr;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(item.font)), FALSE);

    if (IsContainerKind(item.kind)) {
        containers_.push_back(std::make_unique<Container>(
            Container{this, item.kind, text, FontFor(FontKind::Bold)}));
        SetWindowLongPtrW(control, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(containers_.back().get()));
        if (item.kind == ControlKind::Frame) InvalidateRect(control, nullptr, TRUE);
    }
    if (item.kind == ControlKind::PasswordBox) SendMessageW(control, EM_SETPASSWORDCHAR, L'*', 0);
    if (item.kind == ControlKind::Picture) {
        if (item.bitmap)
            bitmaps_[item.id] = UniqueBitmap(static_cast<HBITMAP>(
                LoadImageW(instance, MAKEINTRESOURCEW(item.bitmap), IMAGE_BITMAP, 0, 0, 0)));
        if (item.toolTip && toolTip_) {
            TTTOOLINFOW tool{sizeof(tool)};
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = hwnd_;
            tool.uId = reinterpret_cast<UINT_PTR>(control);
            tool.lpszText = const_cast<wchar_t*>(item.toolTip);
            SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    if (TakesFocus(item.kind))
        ControlHooks()[control] = ControlHook{
            this, reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                      control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form::ControlProc)))};
    return control;
}

void Form::DrawPicture(const DRAWITEMSTRUCT& item) {
    const int id = ControlId(item.hwndItem);
    const auto it = bitmaps_.find(id);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (it == bitmaps_.end() || !it->second) return;
    BITMAP info{};
    GetObjectW(it->second.get(), sizeof(info), &info);
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(memory, it->second.get());
    SetStretchBltMode(item.hDC, HALFTONE);
    StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
               item.rcItem.bottom - item.rcItem.top, memory, 0, 0, info.bmWidth, info.bmHeight,
               SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// A push button whose caption is word-wrapped and centred by this code: some platforms' buttons
// wrap inside margins so wide that a two-line caption needs three lines and loses the last.
void Form::DrawWrappedButton(const DRAWITEMSTRUCT& item) {
    RECT rect = item.rcItem;
    UINT frame = DFCS_BUTTONPUSH;
    if (item.itemState & ODS_SELECTED) frame |= DFCS_PUSHED;
    if (item.itemState & ODS_DISABLED) frame |= DFCS_INACTIVE;
    DrawFrameControl(item.hDC, &rect, DFC_BUTTON, frame);

    wchar_t caption[256] = {};
    GetWindowTextW(item.hwndItem, caption, 256);
    HGDIOBJ old = SelectObject(item.hDC, reinterpret_cast<HFONT>(
                                             SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    const int margin = MulDiv(4, dpi_, 96);
    RECT text{rect.left + margin, 0, rect.right - margin, 0};
    DrawTextW(item.hDC, caption, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    const int height = text.bottom - text.top;
    text.left = rect.left + margin;
    text.right = rect.right - margin;
    text.top = rect.top + (rect.bottom - rect.top - height) / 2;
    text.bottom = text.top + height;
    if (item.itemState & ODS_SELECTED) OffsetRect(&text, 1, 1);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                                                                        : COLOR_BTNTEXT));
    DrawTextW(item.hDC, caption, -1, &text, DT_WORDBREAK | DT_CENTER);
    SelectObject(item.hDC, old);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = rect;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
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
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType == ODT_STATIC) {
            DrawPicture(item);
            return TRUE;
        }
        if (item.CtlType == ODT_BUTTON) {
            DrawWrappedButton(item);
            return TRUE;
        }
        break;
    }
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
    case WM_SETCURSOR: {
        const int id = ControlId(reinterpret_cast<HWND>(wParam));
        const ControlLayout* item = id ? LayoutOf(id) : nullptr;
        if (item && item->kind == ControlKind::Picture) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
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
            const bool outer = closeFromSystemCommand_;
            closeFromSystemCommand_ = true;
            const LRESULT result = WindowProc(message, wParam, lParam);
            closeFromSystemCommand_ = outer;
            return result;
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
        OnDestroy();
        break;
    case WM_NCDESTROY: {
        hwnd_ = nullptr;
        controls_.clear();
        ids_.clear();
        auto& forms = LoadedForms();
        forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
        if (forms.empty() && g_quitWhenLastUnloaded) PostQuitMessage(0);
        return 0;
    }
    default:
        break;
    }
    return WindowProc(message, wParam, lParam);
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
    try {
        return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK Form::ContainerProc(HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept {
    auto* container = reinterpret_cast<Container*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!container || !container->form->hwnd_) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
        // Notifications of the controls inside reach the form's handlers.
        return SendMessageW(container->form->hwnd_, message, wParam, lParam);
    case WM_GETFONT:
        // A frame's font is its caption's.
        if (container->kind == ControlKind::Frame) return reinterpret_cast<LRESULT>(container->font);
        break;
    case WM_PAINT:
        if (container->kind == ControlKind::Frame) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
            HGDIOBJ oldFont = SelectObject(dc, container->font);
            TEXTMETRICW tm{};
            GetTextMetricsW(dc, &tm);
            RECT border = client;
            border.top = tm.tmHeight / 2;
            DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
            if (!container->caption.empty()) {
                const std::wstring text = L" " + container->caption + L" ";
                SIZE extent{};
                GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
                RECT label{6, 0, 6 + extent.cx, tm.tmHeight};
                SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
                SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
                ExtTextOutW(dc, label.left, 0, ETO_OPAQUE, &label, text.c_str(),
                            static_cast<UINT>(text.size()), nullptr);
            }
            SelectObject(dc, oldFont);
            EndPaint(hwnd, &ps);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Form::ControlProc(HWND hwnd, UINT message, WPARAM wParam,
                                   LPARAM lParam) noexcept {
    auto& hooks = ControlHooks();
    const auto it = hooks.find(hwnd);
    if (it == hooks.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    const ControlHook hook = it->second;
    Form* form = hook.form;
    try {
        switch (message) {
        case WM_KILLFOCUS: {
            // Validate only when the focus goes to another window of this form: not when the user
            // switches to another program (NULL or a foreign root) or the form is hidden.
            const HWND gaining = reinterpret_cast<HWND>(wParam);
            if (gaining && form->hwnd_ && GetAncestor(gaining, GA_ROOT) == form->hwnd_ &&
                !IsChild(hwnd, gaining)) {
                if (const int id = form->ControlId(hwnd)) form->OnValidate(id);
            }
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // Take the focus before the control acts on the press: the leave event of the field
            // that had it must come first. Wine's list view selects the row before focusing.
            const HWND focus = GetFocus();
            if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
            break;
        }
        case WM_CHAR:
            if (const int id = form->ControlId(hwnd)) {
                if (!form->OnKeyPress(id, static_cast<wchar_t>(wParam))) return 0;
            }
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.previous));
            hooks.erase(hwnd);
            break;
        default:
            break;
        }
    } catch (...) {
    }
    return CallWindowProcW(hook.previous, hwnd, message, wParam, lParam);
}

// --- keyboard ---------------------------------------------------------------------------------

bool Form::IsFocusable(const ControlLayout& item) const {
    if (item.tabIndex < 0 || !TakesFocus(item.kind)) return false;
    HWND control = Control(item.id);
    return control && IsWindowVisible(control) && IsWindowEnabled(control);
}

int Form::FocusedControlId() const {
    for (HWND w = GetFocus(); w && w != hwnd_; w = GetParent(w))
        if (const int id = ControlId(w)) return id;
    return 0;
}

void Form::MoveFocus(bool backwards) {
    std::vector<const ControlLayout*> order;
    for (const auto& item : Layout())
        if (IsFocusable(item)) order.push_back(&item);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(),
                     [](const ControlLayout* a, const ControlLayout* b) { return a->tabIndex < b->tabIndex; });
    const int current = FocusedControlId();
    const ControlLayout* currentItem = current ? LayoutOf(current) : nullptr;
    const ControlLayout* next = nullptr;
    if (!currentItem) {
        next = backwards ? order.back() : order.front();
    } else if (!backwards) {
        for (const ControlLayout* s : order)
            if (s->tabIndex > currentItem->tabIndex) { next = s; break; }
        if (!next) next = order.front();
    } else {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if ((*it)->tabIndex < currentItem->tabIndex) { next = *it; break; }
        if (!next) next = order.back();
    }
    HWND target = Control(next->id);
    SetFocus(target);
    if (next->kind == ControlKind::TextBox || next->kind == ControlKind::PasswordBox)
        SendMessageW(target, EM_SETSEL, 0, -1);
}

bool Form::ClickMnemonic(wchar_t letter) {
    const wchar_t wanted = static_cast<wchar_t>(std::towupper(letter));
    std::vector<const ControlLayout*> matches;
    for (const auto& item : Layout()) {
        if (item.kind != ControlKind::Button && item.kind != ControlKind::WrappedButton &&
            item.kind != ControlKind::CheckBox)
            continue;
        if (MnemonicOf(item.caption) != wanted || !IsFocusable(item)) continue;
        matches.push_back(&item);
    }
    if (matches.empty()) return false;
    if (matches.size() == 1) {
        HWND control = Control(matches.front()->id);
        SetFocus(control);  // the leave event of the field that had the focus comes first
        SendMessageW(control, BM_CLICK, 0, 0);
        return true;
    }
    // Several controls share the letter: as in any Windows dialog, the letter only moves the
    // focus to the next of them, so that no button is pressed by mistake.
    std::stable_sort(matches.begin(), matches.end(), [](const ControlLayout* a, const ControlLayout* b) {
        return a->tabIndex < b->tabIndex;
    });
    const ControlLayout* current = LayoutOf(FocusedControlId());
    const ControlLayout* next = matches.front();
    if (current)
        for (const ControlLayout* m : matches)
            if (m->tabIndex > current->tabIndex) { next = m; break; }
    SetFocus(Control(next->id));
    return true;
}

bool Form::HandleKey(const MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_MENU) >= 0) {
        MoveFocus(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
        const int id = FocusedControlId();
        const ControlLayout* item = id ? LayoutOf(id) : nullptr;
        if (item && (item->kind == ControlKind::Button || item->kind == ControlKind::WrappedButton)) {
            SendMessageW(Control(id), BM_CLICK, 0, 0);
            return true;
        }
    }
    if (msg.message == WM_SYSCHAR) return ClickMnemonic(static_cast<wchar_t>(msg.wParam));
    return false;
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
