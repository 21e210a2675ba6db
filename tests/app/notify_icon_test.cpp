/*
 * Tests how TrayIcon takes over a window's procedure. A test window runs RecordingProc, HookWindow
 * puts the tray's own procedure in front of it, and each test sends messages to see which ones
 * reach the recorder. Sending kNotifyIconMessage with a mouse report in lParam shows or hides the
 * window only on a left or right button press, and that message never reaches the recorder. Other
 * messages pass through with their arguments and their result unchanged. UnhookWindow, or
 * destroying the TrayIcon, puts RecordingProc back. A last test checks the fields that
 * MakeNotifyIconRecord fills in.
 */
#include "app/notify_icon.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvelle::testing {
namespace {

using namespace app::NI_Private;

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Shared by every test; SetUp clears it after hooking, so it holds only the messages a test sends
// itself.
std::vector<Seen> g_seen;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only messages from WM_USER up are recorded and answered with 42, so a test can tell a result
    // that came from this procedure; system messages go to DefWindowProcW so creating and showing
    // the window work normally.
    if (message >= WM_USER) {
        g_seen.push_back({message, wParam, lParam});
        return 42;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class TrayHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &RecordingProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvelleTrayHookTest";
        // After the first SetUp the class is already registered, so this call fails and its result
        // is ignored; CreateWindowExW still finds the class by name.
        RegisterClassW(&wc);
        window = CreateWindowExW(0, wc.lpszClassName, L"hook", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        // Shown first so that the first press in the table hides the window and the next press
        // shows it again.
        ShowWindow(window, SW_SHOW);
        // Hooked after creation, so RecordingProc is the procedure the hook forwards to and
        // UnhookWindow restores.
        tray.HookWindow(window);
        g_seen.clear();
    }
    void TearDown() override {
        tray.UnhookWindow();
        DestroyWindow(window);
    }
    TrayIcon tray;
    HWND window = nullptr;
};

TEST_F(TrayHookTest, PressesToggleTheWindowAndOtherMouseReportsDoNothing) {
    struct Case { LPARAM mouse; bool togglesVisibility; } cases[] = {
        {WM_LBUTTONDOWN, true},   {WM_RBUTTONDOWN, true},  {WM_LBUTTONDBLCLK, false},
        {WM_RBUTTONDBLCLK, false}, {WM_LBUTTONUP, false},  {WM_RBUTTONUP, false},
        {WM_MOUSEMOVE, false},    {WM_MBUTTONDOWN, false},
    };
    // Each case compares against the visibility just before it, so an odd number of earlier
    // presses does not change what a case expects.
    for (const auto& c : cases) {
        const bool before = IsWindowVisible(window);
        EXPECT_EQ(SendMessageW(window, kNotifyIconMessage, 0, c.mouse), 0) << c.mouse;
        EXPECT_EQ(IsWindowVisible(window) != before, c.togglesVisibility) << c.mouse;
    }
    EXPECT_TRUE(g_seen.empty()) << "the icon's message never reaches the previous procedure";
}

// Minimising keeps the window visible as far as IsWindowVisible is concerned, so the first press
// hides it and the second shows it again.
TEST_F(TrayHookTest, AMinimisedWindowCountsAsVisible) {
    ShowWindow(window, SW_MINIMIZE);
    SendMessageW(window, kNotifyIconMessage, 0, WM_LBUTTONDOWN);
    EXPECT_FALSE(IsWindowVisible(window));
    SendMessageW(window, kNotifyIconMessage, 0, WM_LBUTTONDOWN);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(TrayHookTest, OtherMessagesPassUnchangedAndTheirResultComesBack) {
    EXPECT_EQ(SendMessageW(window, WM_USER + 7, 0x1234, 0x5678), 42);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].message, WM_USER + 7u);
    EXPECT_EQ(g_seen[0].wParam, 0x1234u);
    EXPECT_EQ(g_seen[0].lParam, 0x5678);
}

TEST_F(TrayHookTest, UnhookRestoresThePreviousProcedure) {
    EXPECT_NE(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc))
        << "the hook replaces the window's procedure";
    tray.UnhookWindow();
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
    SendMessageW(window, kNotifyIconMessage, 0, WM_LBUTTONDOWN);
    EXPECT_EQ(g_seen.size(), 1u) << "without the hook the icon's message reaches the window";
}

// The fixture's hook is removed first, so the scoped TrayIcon hooks the bare RecordingProc and its
// destructor alone has to restore it.
TEST_F(TrayHookTest, RemovingTheTrayObjectRestoresTheProcedure) {
    tray.UnhookWindow();
    {
        TrayIcon owned;
        owned.HookWindow(window);
        EXPECT_NE(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
    }
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
    // The answer 42 can only come from RecordingProc, so messages reach it again after the
    // TrayIcon is gone.
    EXPECT_EQ(SendMessageW(window, WM_USER + 7, 0, 0), 42);
}

TEST(NotifyIconRecord, HoldsTheFirstLayoutWithTipCutTo63Characters) {
    // Made-up handles: the record only stores them, so they are never used as real windows or
    // icons.
    const HWND window = reinterpret_cast<HWND>(0x1234);
    const HICON icon = reinterpret_cast<HICON>(0x99);
    NOTIFYICONDATAW record = MakeNotifyIconRecord(window, 0, icon, L"Orvelle ");
    // The size stops right after a tip buffer of 64 WCHARs, so the record uses the layout whose
    // tip ends there.
    EXPECT_EQ(record.cbSize, offsetof(NOTIFYICONDATAW, szTip) + 64 * sizeof(WCHAR));
    EXPECT_EQ(record.hWnd, window);
    EXPECT_EQ(record.uID, 0u);
    EXPECT_EQ(record.uFlags, 7u);
    EXPECT_EQ(record.uCallbackMessage, 1024u);
    EXPECT_EQ(record.hIcon, icon);
    EXPECT_STREQ(record.szTip, L"Orvelle ");

    record = MakeNotifyIconRecord(window, 0, icon, std::wstring(100, L'x'));
    // A 100-character tip keeps 63 characters, which leaves the 64th WCHAR for the terminating
    // null.
    EXPECT_EQ(std::wstring(record.szTip), std::wstring(63, L'x'));
}

}  // namespace
}  // namespace orvelle::testing
