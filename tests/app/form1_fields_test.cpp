// The main window's fields reach the store through the real events: leaving a field for another
// control of the window, typing, ticking a box.
#include "form1_fixture.h"
#include "saved_registry_value.h"

#include "product.h"
#include "settings/autostart.h"
#include "settings/registry_values.h"
#include "settings/run_entry.h"
#include "settings/scrambler.h"
#include "settings/settings_store.h"

namespace orvelle::testing {
namespace {

using namespace app;

// Unscrambled so tests can compare plain record text; empty when nothing is stored.
std::wstring StoredList() {
    return settings::UnscrambleText(settings::GetValue(L"TrackList", L""));
}

// CB_SETCURSEL sends no selection notification, so only the focus leaving the box can store the
// new choice.
TEST_F(Form1Test, AChoiceIsStoredWhenTheFocusMovesOnButNotWhenTheUserSwitchesPrograms) {
    settings::SaveValue(L"TrackList", settings::ScrambleText(L"a\thttp://a.example\t1\t1\t1"));
    Start();
    HWND interval = Ctl(kIntervalList);
    SetFocus(interval);
    SendMessageW(interval, CB_SETCURSEL, 2, 0);  // "täglich"

    // Focus moves to a separate top-level window, so the record keeps its 1 in the third field.
    HWND other = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    SetFocus(other);
    PumpMessages();
    EXPECT_EQ(StoredList(), L"a\thttp://a.example\t1\t1\t1") << "another program: nothing yet";
    DestroyWindow(other);

    SetForegroundWindow(form->Handle());
    SetFocus(interval);
    // Focus moves to another control of the window, so index 2 is stored: the third field turns
    // from 1 to 2.
    ClickControl(Ctl(kDolSourceTB));
    EXPECT_EQ(StoredList(), L"a\thttp://a.example\t2\t1\t1");
}

TEST_F(Form1Test, PortFieldTakesDigitsOnlyAndIsCheckedWhenLeft) {
    Start();
    form->SelectTab(2);
    HWND port = Ctl(ProxyPortTB(0));
    SetFocus(port);
    SetWindowTextW(port, L"");
    // The three non-digits are refused with one beep each, leaving "0080".
    for (wchar_t c : {L'0', L'a', L'0', L'-', L'8', L' ', L'0'}) SendMessageW(port, WM_CHAR, c, 1);
    wchar_t text[16];
    GetWindowTextW(port, text, 16);
    EXPECT_STREQ(text, L"0080");
    EXPECT_EQ(seams.beeps.size(), 3u);

    // On leaving, the leading zeros are dropped and the value is stored under ProxyPort0.
    SetFocus(Ctl(ProxyNameTB(1)));
    GetWindowTextW(port, text, 16);
    EXPECT_STREQ(text, L"80");
    EXPECT_EQ(settings::GetValue(L"ProxyPort0", L""), L"80");
    // The "none" default shows the other port field's value was never written.
    EXPECT_EQ(settings::GetValue(L"ProxyPort1", L"none"), L"none") << "only the left field";
}

TEST_F(Form1Test, PasswordIsStoredScrambledWhenLeft) {
    Start();
    form->SelectTab(2);
    HWND password = Ctl(LoginPasswortTB(2));
    SetFocus(password);
    SetWindowTextW(password, L"geheim");
    SetFocus(Ctl(LoginNameTB(2)));
    const std::wstring stored = settings::GetValue(L"LoginPW2", L"");
    // The plain text must not appear in the stored value, yet unscrambling gives it back.
    EXPECT_EQ(stored.find(L"geheim"), std::wstring::npos);
    EXPECT_EQ(settings::UnscrambleText(stored), L"geheim");
}

TEST_F(Form1Test, TickingTheAutostartBoxWritesAndClearsTheRunEntry) {
    const SavedRegistryValue userEntry(settings::RunKeyPath(), product::kName);
    // Removed first so the first click has to create the entry.
    settings::RemoveRunEntry(product::kName);
    Start();
    form->SelectTab(2);
    HWND box = Ctl(kAutoStartChk);
    ClickControl(box);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(settings::ReadRegString(HKEY_CURRENT_USER, settings::RunKeyPath(), product::kName),
              settings::AutostartCommandLine());
    // The second click unticks the box and removes the entry again.
    ClickControl(box);
    EXPECT_FALSE(settings::HasRunEntry(product::kName));
}

}  // namespace
}  // namespace orvelle::testing
