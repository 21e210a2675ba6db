/*
 * Lets several WindowSubclass objects hook one window by putting ChainProc in place of its window
 * procedure once. For each window it keeps the original procedure and the subclasses in the order
 * they attached. A message goes to the newest subclass first; the first handler with an answer
 * ends it, and otherwise it reaches the original procedure. CallNext passes a message on to the
 * older subclasses only. Removing the last subclass restores the window's procedure, and
 * WM_NCDESTROY restores it too and detaches every subclass.
 */
#include "runtime/window_subclass.h"

#include "runtime/boundary_failure.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvelle::runtime {

struct SubclassChainAccess {
    static std::optional<LRESULT> Handle(WindowSubclass& subclass, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
        // An empty handler never answers.
        return subclass.handler_ ? subclass.handler_(message, wParam, lParam) : std::nullopt;
    }
    static void Detach(WindowSubclass& subclass) { subclass.window_ = nullptr; }
};

namespace {

struct Chain {
    WNDPROC original = nullptr;
    std::vector<WindowSubclass*> subclasses;  // oldest first
};

// One thread runs the windows; its table needs no lock.
std::unordered_map<HWND, Chain>& Chains() {
    static std::unordered_map<HWND, Chain> chains;
    return chains;
}

LRESULT CALLBACK ChainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

// Offers the message to the subclasses below position (newest first), then to the window's own
// procedure.
LRESULT Dispatch(HWND window, size_t below, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = Chains().find(window);
    // A window without a chain has no original procedure to call, so DefWindowProcW answers.
    if (found == Chains().end()) return DefWindowProcW(window, message, wParam, lParam);
    for (size_t position = std::min(below, found->second.subclasses.size()); position > 0; --position) {
        WindowSubclass* subclass = found->second.subclasses[position - 1];
        std::optional<LRESULT> answer;
        if (GuardBoundary(L"window subclass", message, [&] {
                answer = SubclassChainAccess::Handle(*subclass, message, wParam, lParam);
            }) && answer) {
            return *answer;
        }
        // The handler may have changed the table (removed itself or another subclass).
        const auto again = Chains().find(window);
        if (again == Chains().end()) return DefWindowProcW(window, message, wParam, lParam);
        auto& subclasses = again->second.subclasses;
        const auto at = std::find(subclasses.begin(), subclasses.end(), subclass);
        // If the subclass is still there, the walk resumes below its current place, which skips
        // subclasses added since. If it is gone, position is capped at the new size + 1: with [A,
        // B, C], when C removes itself, the next offer goes to B.
        position = at == subclasses.end() ? std::min(position, subclasses.size() + 1)
                                          : static_cast<size_t>(at - subclasses.begin()) + 1;
    }
    const WNDPROC original = Chains().find(window)->second.original;
    return CallWindowProcW(original, window, message, wParam, lParam);
}

// Gives the window its own procedure back, unless another procedure was put over ours since:
// then ours stays and passes every message straight on.
void Unchain(HWND window) {
    const auto found = Chains().find(window);
    if (found == Chains().end()) return;
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (current == &ChainProc) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
        Chains().erase(found);
    }
}

LRESULT CALLBACK ChainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    const auto found = Chains().find(window);
    if (found == Chains().end()) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window goes before its subclasses' owners: they are told, and the window ends with
        // its own procedure.
        const Chain chain = found->second;
        Chains().erase(found);
        // The original procedure is restored before it is called, so it handles WM_NCDESTROY as
        // the window's own procedure.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
        for (WindowSubclass* subclass : chain.subclasses) SubclassChainAccess::Detach(*subclass);
        return CallWindowProcW(chain.original, window, message, wParam, lParam);
    }
    // Starting at the full size offers the message to every subclass.
    return Dispatch(window, found->second.subclasses.size(), message, wParam, lParam);
}

}  // namespace

WindowSubclass::WindowSubclass(HWND window, Handler handler) : handler_(std::move(handler)) {
    // Without a live window the object stays unattached, and its handler is never called.
    if (!window || !IsWindow(window)) return;
    auto& chains = Chains();
    auto found = chains.find(window);
    if (found == chains.end()) {
        Chain chain;
        chain.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainProc)));
        found = chains.emplace(window, std::move(chain)).first;
    }
    found->second.subclasses.push_back(this);
    window_ = window;
}

WindowSubclass::~WindowSubclass() { Remove(); }

void WindowSubclass::Remove() {
    if (!window_) return;
    const HWND window = std::exchange(window_, nullptr);
    const auto found = Chains().find(window);
    if (found == Chains().end()) return;
    auto& subclasses = found->second.subclasses;
    subclasses.erase(std::remove(subclasses.begin(), subclasses.end(), this), subclasses.end());
    // The chain, and ChainProc with it, go only when the last subclass is removed.
    if (subclasses.empty()) Unchain(window);
}

LRESULT WindowSubclass::CallNext(UINT message, WPARAM wParam, LPARAM lParam) const {
    const HWND window = window_;
    if (!window) return 0;
    const auto found = Chains().find(window);
    if (found == Chains().end()) return DefWindowProcW(window, message, wParam, lParam);
    const auto& subclasses = found->second.subclasses;
    const auto at = std::find(subclasses.begin(), subclasses.end(), this);
    // Only the subclasses older than this one, and then the original procedure, see the message:
    // with [A, B, C], B's CallNext offers it to A alone.
    return Dispatch(window, static_cast<size_t>(at - subclasses.begin()), message, wParam, lParam);
}

}  // namespace orvelle::runtime
