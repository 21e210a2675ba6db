#include "form1_fixture.h"

#include "app/notify_icon.h"
#include "app/command_line.h"
#include "settings/settings_store.h"

#include <commctrl.h>

#include <vector>

namespace orvelle::testing {
namespace {

using namespace app;

void ClickTab(HWND tabs, int index) {
    RECT item;
    SendMessageW(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(tabs, WM_LBUTTONUP, 0, point);
    PumpMessages();
}

TEST_F(Form1Test, TabsShowTheirPagesAndTheGuardNeverSwallowsAClick) {
    Start();
    HWND tabs = Ctl(kMyTabStrip);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(Ctl(Layer(0))));
    EXPECT_FALSE(IsWindowVisible(Ctl(Layer(1))));
    EXPECT_FALSE(form->TabClickGuard());

    // The very first user click after the start-up selection must switch the page.
    ClickTab(tabs, 1);
    EXPECT_EQ(form->SelectedTabIndex(), 2);
    EXPECT_FALSE(IsWindowVisible(Ctl(Layer(0))));
    EXPECT_TRUE(IsWindowVisible(Ctl(Layer(1))));

    ClickTab(tabs, 1);  // the tab already selected
    EXPECT_TRUE(IsWindowVisible(Ctl(Layer(1))));
    EXPECT_FALSE(IsWindowVisible(Ctl(Layer(0))));

    ClickTab(tabs, 0);
    EXPECT_EQ(form->SelectedTabIndex(), 1);
    EXPECT_TRUE(IsWindowVisible(Ctl(Layer(0))));
    EXPECT_FALSE(IsWindowVisible(Ctl(Layer(1))));
}

TEST_F(Form1Test, ShowPageOutsideTheTwoPagesHidesBoth) {
    Start();
    form->ShowPage(5);
    EXPECT_FALSE(IsWindowVisible(Ctl(Layer(0))));
    EXPECT_FALSE(IsWindowVisible(Ctl(Layer(1))));
}

// The whole command line, as Windows hands it to the program (GetCommandLine): the program's path,
// quoted or not, then the arguments; only the arguments decide.
TEST_F(Form1Test, AutostartSwitchDecidesWhetherTheWindowShows) {
    struct Case { const wchar_t* commandLine; bool visible; } cases[] = {
        {L"orvelle.exe /AUTOSTART", false}, {L"orvelle.exe /autostart", false},
        {L"orvelle.exe   /AutoStart  ", false},
        {L"\"C:\\Users\\Max Mustermann\\AppData\\Local\\Programs\\Orvelle\\orvelle.exe\""
         L" /AUTOSTART",
         false},
        {L"orvelle.exe", true}, {L"orvelle.exe /AUTOSTART x", true},
        {L"orvelle.exe -AUTOSTART", true}, {L"orvelle.exe /AUTOSTARTX", true},
    };
    for (const auto& c : cases) {
        Start(CommandLineArguments(c.commandLine));
        EXPECT_EQ(form->IsVisible(), c.visible)
            << "command line: " << ::testing::PrintToString(std::wstring(c.commandLine));
        EXPECT_TRUE(form->IsLoaded());
        form->EndProgram();
        PumpMessages();
    }
}

TEST_F(Form1Test, EndRunsTheShutDownAndEndsTheProcess) {
    Start();
    form->SetLeftTwips(1500);
    form->SetTopTwips(750);
    EXPECT_TRUE(ClickControl(Ctl(Btn(kBtnEnd)))) << "the quit message ends the process";
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_EQ(runtime::Form::LoadedCount(), 0);
    EXPECT_EQ(settings::GetValue(L"_Left", L""), L"1500");
    EXPECT_EQ(settings::GetValue(L"_Top", L""), L"750");
}

// Every way of closing the main window, through the tray icon's hook in front of the form's
// window procedure: the user's own close only hides the window; a WM_CLOSE from another program
// (the task manager, taskkill, an uninstaller) and the end of the session run the shut-down and
// end the process, also while the window is hidden.
TEST_F(Form1Test, TheUsersCloseHidesAndEveryOtherCloseEndsTheProgram) {
    struct Case {
        const char* name;
        const wchar_t* arguments;
        void (*close)(HWND);
        bool ends;
    } cases[] = {
        {"close box", L"", [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(600, 8)); },
         false},
        {"system menu", L"", [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
        {"Alt+F4", L"",
         [](HWND w) { SendMessageW(w, WM_SYSKEYDOWN, VK_F4, LPARAM{KF_ALTDOWN} << 16); }, false},
        {"WM_CLOSE from another program", L"", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); },
         true},
        {"WM_CLOSE to the hidden window", L"/AUTOSTART",
         [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }, true},
        {"end of the session", L"/AUTOSTART",
         [](HWND w) { SendMessageW(w, WM_ENDSESSION, TRUE, 0); }, true},
    };
    for (const auto& c : cases) {
        DeleteSettingsKey();
        Start(c.arguments);
        ASSERT_NE(GetWindowLongPtrW(form->Handle(), GWLP_WNDPROC),
                  static_cast<LONG_PTR>(GetClassLongPtrW(form->Handle(), GCLP_WNDPROC)))
            << c.name << ": the tray hook is in front";
        c.close(form->Handle());
        EXPECT_EQ(PumpMessages(), c.ends) << c.name << ": the quit message";
        EXPECT_EQ(form->IsLoaded(), !c.ends) << c.name;
        if (c.ends) {
            EXPECT_NE(settings::GetValue(L"_Left", L""), L"") << c.name << ": position stored";
            EXPECT_NE(settings::GetValue(L"_Top", L""), L"") << c.name << ": position stored";
        } else {
            EXPECT_FALSE(form->IsVisible()) << c.name;
            EXPECT_EQ(settings::GetValue(L"_Top", L"none"), L"none") << c.name << ": hiding stores nothing";
            form->EndProgram();
            PumpMessages();
        }
    }
}

// The tool-tip window the form owns, if any.
HWND OwnedToolTip(HWND form) {
    struct Search {
        HWND form, found;
    } search{form, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        wchar_t cls[64] = {};
        GetClassNameW(window, cls, 64);
        if (GetWindow(window, GW_OWNER) != s.form || lstrcmpiW(cls, TOOLTIPS_CLASSW) != 0) return TRUE;
        s.found = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The pointer on a picture (the hand) brings the picture's tool tip.
TEST_F(Form1Test, PicturesGiveTheirToolTipsToThePointer) {
    Start();
    const struct { int id; const wchar_t* text; } pictures[] = {
        {kImage1, L"Klicken Sie hier, um noch mehr interessante Tamsel-Programme kennenzulernen ..."},
        {kImage2, L"Neuigkeiten von Tamsel"},
    };
    for (const auto& picture : pictures) {
        HWND control = Ctl(picture.id);
        SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        const HWND tip = OwnedToolTip(form->Handle());
        ASSERT_NE(tip, nullptr) << picture.id;
        wchar_t text[128] = {};
        TTTOOLINFOW tool{sizeof(tool)};
        tool.hwnd = form->Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
        EXPECT_STREQ(text, picture.text);
    }
}

TEST_F(Form1Test, HideButtonHidesAndManualCheckChangesNothing) {
    Start();
    ClickControl(Ctl(Btn(kBtnManualCheck)));  // even when enabled, it does nothing
    form->Btn_Click(kBtnManualCheck);
    form->Btn_Click(77);
    EXPECT_TRUE(form->IsVisible());
    EXPECT_TRUE(form->IsLoaded());
    ClickControl(Ctl(Btn(kBtnHide)));
    EXPECT_FALSE(form->IsVisible());
    EXPECT_TRUE(form->IsLoaded());
}

// Tab walks the focusable controls of the visible page in the tables' order and wraps.
TEST_F(Form1Test, TabMovesTheFocusInTheTablesOrder) {
    Start();
    // Enable the editor so that every control of the page takes the focus.
    for (int id : {int(kDolSourceTB), int(kIntervalList), int(kAlarmtypList), int(kAlarmBeiList),
                   Btn(2), Btn(3)})
        EnableWindow(Ctl(id), TRUE);
    const std::vector<int> trackerOrder = {kMyTabStrip, kAdressSelectList, kDolSourceTB,
                                           kIntervalList, kAlarmtypList, kAlarmBeiList, Btn(3),
                                           Btn(2), Btn(4), Btn(122), Btn(120), Btn(121),
                                           kMyTabStrip};
    SetFocus(Ctl(kMyTabStrip));
    for (size_t i = 1; i < trackerOrder.size(); ++i) {
        PressKey(GetFocus(), VK_TAB);
        EXPECT_EQ(form->ControlId(GetFocus()), trackerOrder[i]) << "step " << i;
    }
    PressKey(GetFocus(), VK_TAB, true);
    EXPECT_EQ(form->ControlId(GetFocus()), Btn(121)) << "Shift+Tab goes back";

    form->SelectTab(2);
    const std::vector<int> optionsOrder = {kMyTabStrip, ProxyNameTB(0), ProxyPortTB(0),
                                           ProxyNameTB(1), ProxyPortTB(1), LoginNameTB(2),
                                           LoginPasswortTB(2), kAutoStartChk, kIconBlinkCHK,
                                           kCheck1, kSelfDialupCHK, Btn(4)};
    SetFocus(Ctl(kMyTabStrip));
    for (size_t i = 1; i < optionsOrder.size(); ++i) {
        PressKey(GetFocus(), VK_TAB);
        EXPECT_EQ(form->ControlId(GetFocus()), optionsOrder[i]) << "options step " << i;
    }
}

TEST_F(Form1Test, AltLetterPressesItsControlOrOnlyMovesTheFocusWhenShared) {
    Start();
    form->SelectTab(2);
    SetFocus(Ctl(ProxyNameTB(0)));
    MSG msg{Ctl(ProxyNameTB(0)), WM_SYSCHAR, L'b', 1};  // "&bei Bedarf selbst herstellen"
    EXPECT_TRUE(runtime::Form::PreTranslate(msg));
    EXPECT_EQ(SendMessageW(Ctl(kSelfDialupCHK), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(GetFocus(), Ctl(kSelfDialupCHK));

    // "&Einwahl-Verbindung" and "&Ende" share the E: focus moves, nothing is pressed.
    SetFocus(Ctl(ProxyNameTB(0)));
    msg.wParam = L'E';
    EXPECT_TRUE(runtime::Form::PreTranslate(msg));
    EXPECT_EQ(GetFocus(), Ctl(kCheck1));
    EXPECT_EQ(SendMessageW(Ctl(kCheck1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(runtime::Form::PreTranslate(msg));
    EXPECT_EQ(GetFocus(), Ctl(Btn(kBtnEnd)));
    PumpMessages();
    EXPECT_TRUE(form->IsLoaded());

    form->SelectTab(1);
    msg.hwnd = Ctl(kAdressSelectList);
    msg.wParam = L'a';  // on the watch-list page only "&Ausblenden" has the A
    EXPECT_TRUE(runtime::Form::PreTranslate(msg));
    PumpMessages();
    EXPECT_FALSE(form->IsVisible());
}

}  // namespace
}  // namespace orvelle::testing
