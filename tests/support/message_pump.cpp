/*
 * Drives windows synchronously from the test thread. Clicks and key presses are sent straight to
 * their target, then PumpMessages drains whatever they posted, handing each message to
 * Form::PreTranslate first, as the program's own loop does.
 */
#include "message_pump.h"

#include "runtime/form.h"

namespace orvelle::testing {

bool PumpMessages() {
    bool quit = false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT does not end the loop, so messages queued after it are still dispatched.
        if (msg.message == WM_QUIT) {
            quit = true;
            continue;
        }
        // A message consumed by the forms' keyboard handling is neither translated nor dispatched.
        if (runtime::Form::PreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return quit;
}

bool ClickControl(HWND control) {
    RECT rect;
    GetClientRect(control, &rect);
    const LPARAM point = MAKELPARAM((rect.right) / 2, (rect.bottom) / 2);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(control, WM_LBUTTONUP, 0, point);
    return PumpMessages();
}

void PressKey(HWND target, WPARAM virtualKey, bool shift, bool control) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // The real key state is saved and overridden so that handlers see exactly the requested
    // modifiers, where 0x80 marks a key as down. It is restored afterwards.
    const BYTE oldShift = keys[VK_SHIFT];
    const BYTE oldControl = keys[VK_CONTROL];
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG msg{target, WM_KEYDOWN, virtualKey, 1};
    if (!runtime::Form::PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    msg.message = WM_KEYUP;
    // The key-up goes straight to the window without passing through PreTranslate.
    DispatchMessageW(&msg);
    keys[VK_SHIFT] = oldShift;
    keys[VK_CONTROL] = oldControl;
    SetKeyboardState(keys);
    PumpMessages();
}

void DeleteSettingsKey() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tamsel Software"); }

}  // namespace orvelle::testing
