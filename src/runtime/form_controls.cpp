// The form's controls, created from its layout table: each in its container, at the table's
// place, with the table's font; a container the form creates on first show stays empty until then.
#include "runtime/form.h"

#include "runtime/bold_caption_font.h"
#include "runtime/control_class.h"
#include "runtime/make_font.h"
#include "runtime/twips.h"

#include <commctrl.h>

namespace orvelle::runtime {
namespace {

// The tab control's own padding of a caption at 96 dpi (6 pixels beside, 3 above and below).
constexpr int kTabPaddingX = 6;
constexpr int kTabPaddingY = 3;

// Whether the window is shown once its ancestor is: it and every window between them have the
// visible style. True for the ancestor itself.
bool ShownWith(HWND window, HWND ancestor) {
    for (HWND w = window; w; w = GetParent(w)) {
        if (w == ancestor) return true;
        if (!(GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE)) return false;
    }
    return false;
}

}  // namespace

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
    CreateControlsIn(0);
    // Pages lie over the tab strip: keep the strip at the bottom of the z-order and clipped
    // by them. Focus order does not depend on z-order here (see MoveFocus).
    for (const auto& item : Layout()) {
        if (item.kind == ControlKind::TabStrip)
            SetWindowPos(ExistingControl(item.id), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// In table order, which puts containers before what they hold: everything inside the container
// (0: the whole form). At load, a container created on first show is made empty and waits.
void Form::CreateControlsIn(int containerId) {
    std::set<int> inside{containerId};
    for (const auto& item : Layout()) {
        if (!inside.count(item.container)) continue;
        const HWND parent = item.container ? ExistingControl(item.container) : hwnd_;
        if (!parent || !CreateControl(item, parent) || !IsContainerKind(item.kind)) continue;
        if (containerId == 0 && CreatedOnFirstShow(item.id))
            waitingContainers_.insert(item.id);
        else
            inside.insert(item.id);
    }
}

HWND Form::CreateControl(const ControlLayout& item, HWND parent) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const ControlClass cls = ClassOf(item);
    const wchar_t* text = item.caption ? item.caption : L"";
    HWND control = CreateWindowExW(
        cls.exStyle, cls.name, text, cls.style, TwipsToPixels(item.left, dpi_),
        TwipsToPixels(item.top, dpi_), TwipsToPixels(item.width, dpi_), WindowHeight(item, dpi_),
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
    if (!control) return nullptr;
    controls_[item.id] = control;
    ids_[control] = item.id;

    if (IsContainerKind(item.kind)) {
        // Our own class: it answers WM_GETFONT itself and needs no WM_SETFONT.
        containers_.push_back(std::make_unique<Container>(
            Container{this, item.kind, text, FontFor(FontKind::Bold)}));
        SetWindowLongPtrW(control, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(containers_.back().get()));
        return control;
    }
    if (item.kind != ControlKind::Picture)  // a picture draws no text
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(item.font)), FALSE);
    if (item.kind == ControlKind::PasswordBox) SendMessageW(control, EM_SETPASSWORDCHAR, L'*', 0);
    if (item.kind == ControlKind::TabStrip) {
        // The tab control pads its captions by a fixed 6 x 3 pixels at any scale while the font
        // grows: at 150 % the tab row came out too low for the pages placed below it, and the
        // italic captions ran into the tabs' right edges. Padded for the dpi like the rest.
        SendMessageW(control, TCM_SETPADDING, 0,
                     MAKELPARAM(MulDiv(kTabPaddingX, dpi_, 96), MulDiv(kTabPaddingY, dpi_, 96)));
    }
    if (item.kind == ControlKind::Picture) {
        if (item.bitmap)
            bitmaps_[item.id] = UniqueBitmap(static_cast<HBITMAP>(
                LoadImageW(instance, MAKEINTRESOURCEW(item.bitmap), IMAGE_BITMAP, 0, 0, 0)));
        if (toolTip_) AddToolTip(item, control);
    }
    if (TakesFocus(item.kind)) ListenToControl(control);
    return control;
}

// The pictures' tool tips come with the pointer's first visit to a picture (WM_SETCURSOR comes
// before the moves the tool tip watches): a program that starts hidden, or is never pointed at,
// makes no tool-tip window.
void Form::ShowToolTipsFrom(HWND picture) {
    if (toolTip_ || !ControlId(picture)) return;
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!toolTip_) return;
    for (const auto& item : Layout())
        if (item.kind == ControlKind::Picture)
            if (HWND control = ExistingControl(item.id)) AddToolTip(item, control);
}

void Form::AddToolTip(const ControlLayout& item, HWND control) {
    if (!item.toolTip) return;
    TTTOOLINFOW tool{sizeof(tool)};
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(item.toolTip);
    SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND Form::ExistingControl(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

HWND Form::Control(int id) {
    if (HWND control = ExistingControl(id)) return control;
    // A control inside a container still waiting for its first show comes into being now; not
    // while the window goes.
    if (waitingContainers_.empty() || !hwnd_ || destroying_) return nullptr;
    for (const ControlLayout* item = LayoutOf(id); item && item->container;
         item = LayoutOf(item->container)) {
        if (waitingContainers_.count(item->container)) {
            FillContainer(item->container);
            return ExistingControl(id);
        }
    }
    return nullptr;
}

int Form::ControlId(HWND control) const {
    const auto it = ids_.find(control);
    return it == ids_.end() ? 0 : it->second;
}

void Form::FillContainer(int containerId) {
    if (!waitingContainers_.erase(containerId)) return;
    CreateControlsIn(containerId);
    OnContainerFilled(containerId);
}

void Form::FillContainersShownWith(HWND shown) {
    const std::set<int> waiting = waitingContainers_;
    for (const int id : waiting)
        if (ShownWith(ExistingControl(id), shown)) FillContainer(id);
}

}  // namespace orvelle::runtime
