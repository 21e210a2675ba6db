// Receiving another window's messages: subclasses chained newest first, each removed with its
// owner, the window's own procedure back when none is left, and nothing thrown crossing into
// Windows.
#include "runtime/status_bar_clock.h"
#include "runtime/window_subclass.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvelle::runtime {
namespace {

// The only message that OwnProc and the listeners react to; they pass every other message on.
constexpr UINT kProbe = WM_APP + 5;
// Names in the order they heard kProbe; cleared in SetUp after the window is created, so each test
// sees only its own sends.
std::vector<std::string> g_heard;

// The window class's own procedure: answering kProbe with 1 shows that the message reached the end
// of the chain.
LRESULT CALLBACK OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kProbe) {
        g_heard.push_back("own");
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class WindowSubclassTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &OwnProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"OrvelleSubclassTest";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                 100, nullptr, nullptr, windowClass.hInstance, nullptr);
        g_heard.clear();
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
    }
    // A handler that records its name on kProbe and returns answer: std::nullopt passes the
    // message to the next procedure, while a value ends the chain and becomes SendMessageW's
    // result.
    static WindowSubclass::Handler Listener(std::string name, std::optional<LRESULT> answer) {
        return [name, answer](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != kProbe) return std::nullopt;
            g_heard.push_back(name);
            return answer;
        };
    }
    // The procedure the window has now, compared with the one it had before any subclass.
    LONG_PTR Procedure() const { return GetWindowLongPtrW(window, GWLP_WNDPROC); }

    HWND window = nullptr;
};

TEST_F(WindowSubclassTest, NewestFirstThenOlderThenTheWindowsOwn) {
    WindowSubclass older(window, Listener("older", std::nullopt));
    {
        WindowSubclass newer(window, Listener("newer", std::nullopt));
        EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 1);
        EXPECT_EQ(g_heard, (std::vector<std::string>{"newer", "older", "own"}));
    }
    g_heard.clear();
    // Only older is still installed; answering with 7 stops the chain, so neither older nor own is
    // heard.
    WindowSubclass answering(window, Listener("answering", 7));
    EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 7);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"answering"}));
}

TEST_F(WindowSubclassTest, TheLastOneGoneGivesTheWindowItsOwnProcedureBack) {
    const LONG_PTR own = Procedure();
    {
        WindowSubclass first(window, Listener("first", std::nullopt));
        WindowSubclass second(window, Listener("second", std::nullopt));
        EXPECT_NE(Procedure(), own);
        // With second still installed, removing first must leave the window's procedure in place.
        first.Remove();
        EXPECT_NE(Procedure(), own) << "the second is still there";
    }
    EXPECT_EQ(Procedure(), own);
}

TEST_F(WindowSubclassTest, AWindowDestroyedFirstLeavesItsSubclassesDetached) {
    WindowSubclass subclass(window, Listener("s", std::nullopt));
    DestroyWindow(window);
    // Destroying the window detaches the subclass, so neither Remove nor the destructor has
    // anything left to undo.
    EXPECT_FALSE(subclass.Installed());
    subclass.Remove();  // nothing left to do, and no crash
}

TEST_F(WindowSubclassTest, AThrowingHandlerIsReportedAndTheMessageGoesOn) {
    WindowSubclass throwing(window, [](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == kProbe) throw std::runtime_error("kaputt");
        return std::nullopt;
    });
    // The exception stays out of Windows and the message goes on to OwnProc, so the result is
    // still 1.
    EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 1);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"own"}));
}

TEST_F(WindowSubclassTest, TheClockStopsItsTimerWhenItGoes) {
    const HWND bar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD, 0, 0, 0, 0, window, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(bar, nullptr);
    // Three panels, the last stretched to the edge by -1; the test reads panel 2 and expects the
    // date text there.
    int parts[3] = {50, 100, -1};
    SendMessageW(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
    {
        StatusBarClock clock(bar, 1, 2);
        wchar_t text[64] = {};
        SendMessageW(bar, SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(text));
        SYSTEMTIME now;
        GetLocalTime(&now);
        EXPECT_EQ(std::wstring(text), DatePanelText(now));
    }
    // KillTimer fails when bar has no timer with this id, so false shows the clock's destructor
    // stopped it.
    EXPECT_FALSE(KillTimer(bar, StatusBarClock::kTimerId)) << "no timer was left running";
}

}  // namespace
}  // namespace orvelle::runtime
