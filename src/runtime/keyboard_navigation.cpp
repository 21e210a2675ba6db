// Keyboard navigation of a form: Tab and Shift+Tab in the tables' tab order, Enter on a button,
// and Alt+letter for the control whose caption marks that letter.
#include "runtime/form.h"

#include <algorithm>
#include <cwctype>

namespace orvelle::runtime {
namespace {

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

bool ByTabIndex(const ControlLayout* a, const ControlLayout* b) { return a->tabIndex < b->tabIndex; }

}  // namespace

bool Form::IsFocusable(const ControlLayout& item) const {
    if (item.tabIndex < 0 || !TakesFocus(item.kind)) return false;
    // A control not created yet lies in a container never shown: it cannot take the focus.
    HWND control = ExistingControl(item.id);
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
    std::stable_sort(order.begin(), order.end(), ByTabIndex);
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
    HWND target = ExistingControl(next->id);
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
        HWND control = ExistingControl(matches.front()->id);
        SetFocus(control);  // the leave event of the field that had the focus comes first
        SendMessageW(control, BM_CLICK, 0, 0);
        return true;
    }
    // Several controls share the letter: as in any Windows dialog, the letter only moves the
    // focus to the next of them, so that no button is pressed by mistake.
    std::stable_sort(matches.begin(), matches.end(), ByTabIndex);
    const ControlLayout* current = LayoutOf(FocusedControlId());
    const ControlLayout* next = matches.front();
    if (current)
        for (const ControlLayout* m : matches)
            if (m->tabIndex > current->tabIndex) { next = m; break; }
    SetFocus(ExistingControl(next->id));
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
            SendMessageW(ExistingControl(id), BM_CLICK, 0, 0);
            return true;
        }
    }
    if (msg.message == WM_SYSCHAR) return ClickMnemonic(static_cast<wchar_t>(msg.wParam));
    return false;
}

}  // namespace orvelle::runtime
