#pragma once
// The one way this program receives another window's messages before that window's own
// procedure: a WindowSubclass, installed by the object that owns it and removed when that object
// goes (or when the window is destroyed first). Several may sit on one window; the newest sees a
// message first and either answers it or lets it go on to the next older one, and finally to the
// window's own procedure.
//
// The window's procedure is replaced once (GWLP_WNDPROC) and the subclasses are found in a table
// of this thread's windows. Not SetWindowSubclass: under Wine every message to a window
// subclassed that way costs a property look-up in the wineserver.
#include <windows.h>

#include <functional>
#include <optional>

namespace orvelle::runtime {

class WindowSubclass {
public:
    // The subclass's answer to a message, or nullopt to pass it on.
    using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

    WindowSubclass() = default;
    WindowSubclass(HWND window, Handler handler);
    ~WindowSubclass();
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // Removes this subclass now; the window keeps the others. With none left, the window gets
    // its own procedure back.
    void Remove();
    HWND Window() const { return window_; }
    bool Installed() const { return window_ != nullptr; }
    // Hands the message on as if this subclass had not answered it: to the older subclasses and
    // the window's own procedure. For a handler that acts after the default processing.
    LRESULT CallNext(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    friend struct SubclassChainAccess;
    HWND window_ = nullptr;
    Handler handler_;
};

}  // namespace orvelle::runtime
