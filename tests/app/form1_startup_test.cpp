/*
 * Tests the main window's start and its first button actions. A fixture variant clears PATH so the
 * download tool cannot be found, and checks the error message, the end and the stored position.
 * The other tests use the plain fixture to check the disabled editor on an empty list and loading
 * a stored list without writing back. They also check storing a field before a button acts, and
 * the help, logo, info and end buttons.
 */
#include "form1_fixture.h"

#include "env/download_tool.h"
#include "env/info_form_freeware.h"
#include "settings/scrambler.h"
#include "settings/settings_store.h"

#include <commctrl.h>

namespace orvelle::testing {
namespace {

using namespace app;

// Same as the plain fixture but with a PATH that holds no tool.
class Form1WithoutToolTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        // A PATH without the tool; the prefix's Windows and System folders do not hold it either.
        SetEnvironmentVariableW(L"PATH", L"C:\\nowhere");
    }
};

TEST_F(Form1WithoutToolTest, MissingToolIsExplainedBeforeAnyWindowAndTheProgramEnds) {
    // Run once plainly and once with the autostart argument; both take the same path.
    for (const wchar_t* arguments : {L"", L"/AUTOSTART"}) {
        bool windowVisibleDuringMessage = true;
        seams.messages.clear();
        // Records whether the main window was visible when the message came up.
        seams.onMessage = [&](const RecordedMessage&) {
            windowVisibleDuringMessage = form && form->Handle() && IsWindowVisible(form->Handle());
        };
        // Cancel is the scripted answer, so the message leads to the program's end.
        seams.answers = {IDCANCEL};
        form = std::make_unique<app::Form1>(arguments);
        form->Load();
        const bool quit = PumpMessages();
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].text, env::MissingToolMessage());
        // Both flag groups must be present; other flag bits are ignored.
        EXPECT_EQ(seams.messages[0].flags & (MB_YESNOCANCEL | MB_ICONERROR),
                  UINT(MB_YESNOCANCEL | MB_ICONERROR));
        EXPECT_FALSE(windowVisibleDuringMessage);
        EXPECT_FALSE(form->IsLoaded()) << "the program ends";
        EXPECT_TRUE(quit);
        EXPECT_TRUE(seams.shellOpens.empty()) << "Cancel opens nothing";
        EXPECT_NE(settings::GetValue(L"_Left", L""), L"") << "the shut-down stored the position";
    }
}

// With no records, every editing control is disabled, while the list itself stays enabled. The
// interval box still holds its five choices with the first selected.
TEST_F(Form1Test, EmptyListLeavesTheEditorDisabledButTheListUsable) {
    Start();
    for (int id : {int(kDolSourceTB), int(kIntervalList), int(kAlarmtypList), int(kAlarmBeiList),
                   Btn(2), Btn(3)})
        EXPECT_FALSE(IsWindowEnabled(Ctl(id))) << id;
    EXPECT_TRUE(IsWindowEnabled(Ctl(kAdressSelectList)));
    EXPECT_EQ(SendMessageW(Ctl(kIntervalList), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageW(Ctl(kIntervalList), CB_GETCOUNT, 0, 0), 5);
    EXPECT_TRUE(StartupComplete);
}

// Stored in the order b, a. Row 0 shows "a" and the editor shows a's address and interval 4, since
// the last record becomes current. ProxyPort0 was never stored and reads "0".
TEST_F(Form1Test, StoredListAndFieldsLoadAtStartAndNothingIsStoredBack) {
    const std::wstring stored =
        settings::ScrambleText(L"b\thttp://b.example/\t2\t0\t1\ra\tftp://a.example\t4\t1\t2");
    settings::SaveValue(L"TrackList", stored);
    settings::SaveValue(L"ProxyName1", L"proxy.example");
    settings::SaveValue(L"ProxyPort1", L"3128");
    Start();
    HWND list = Ctl(kAdressSelectList);
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    wchar_t name[32];
    ListView_GetItemText(list, 0, 0, name, 32);
    EXPECT_STREQ(name, L"a");
    wchar_t text[64];
    GetWindowTextW(Ctl(kDolSourceTB), text, 64);
    EXPECT_STREQ(text, L"ftp://a.example") << "the last stored record is current";
    EXPECT_EQ(SendMessageW(Ctl(kIntervalList), CB_GETCURSEL, 0, 0), 4);
    EXPECT_TRUE(IsWindowEnabled(Ctl(kDolSourceTB)));
    GetWindowTextW(Ctl(ProxyNameTB(1)), text, 64);
    EXPECT_STREQ(text, L"proxy.example");
    GetWindowTextW(Ctl(ProxyPortTB(0)), text, 64);
    EXPECT_STREQ(text, L"0");
    EXPECT_EQ(settings::GetValue(L"TrackList", L""), stored) << "loading stores nothing";
}

// The click first commits the focused interval box, so the record's third field is already 2 when
// the button acts.
TEST_F(Form1Test, LeavingAnEditedFieldForAButtonStoresItFirst) {
    settings::SaveValue(L"TrackList", settings::ScrambleText(L"a\thttp://a.example\t1\t1\t1"));
    Start();
    HWND interval = Ctl(kIntervalList);
    SetFocus(interval);
    SendMessageW(interval, CB_SETCURSEL, 2, 0);  // "täglich"
    ClickControl(Ctl(Btn(kBtnManualCheck)));
    EXPECT_EQ(settings::UnscrambleText(settings::GetValue(L"TrackList", L"")),
              L"a\thttp://a.example\t2\t1\t1");
}

TEST_F(Form1Test, HelpLogoAndInfoButtonsReachTheirTargets) {
    Start();
    ClickControl(Ctl(Btn(kBtnHelp)));
    // The test programs' folder has no help pages: the user is told, nothing else is shown.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, L"Die Online-Hilfe konnte leider nicht gefunden werden ...");

    ClickControl(Ctl(kImage1));
    ASSERT_EQ(seams.shellOpens.size(), 1u);
    EXPECT_EQ(seams.shellOpens[0].target, L"www.tamsel.example");
    EXPECT_EQ(seams.shellOpens[0].showMode, SW_SHOWMAXIMIZED);

    // Two clicks on "&Info" keep one dialog whose text is not rebuilt by the second.
    form->Btn_Click(kBtnInfo);
    env::InfoFormFreeware* info = form->InfoForm();
    ASSERT_TRUE(info && info->IsLoaded());
    HWND label = info->Control(env::InfoFormFreeware::kLabel0);
    SetWindowTextW(label, L"unverändert");
    form->Btn_Click(kBtnInfo);
    EXPECT_EQ(form->InfoForm(), info);
    wchar_t text[32];
    GetWindowTextW(label, text, 32);
    EXPECT_STREQ(text, L"unverändert");

    // "&Ende" with the dialog open: the main window goes, the process lives on.
    EXPECT_FALSE(ClickControl(Ctl(Btn(kBtnEnd))));
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_TRUE(info->IsLoaded());
    // Closing the info dialog closes the last window, which the pump then sees as the end.
    info->Btn_Click(3);
    EXPECT_TRUE(PumpMessages()) << "closing the last window ends the process";
}

}  // namespace
}  // namespace orvelle::testing
