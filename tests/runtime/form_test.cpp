#include "runtime/form.h"

#include "message_pump.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvelle::testing {
namespace {

using runtime::ControlKind;
using runtime::ControlLayout;

enum { kEdit = 10, kButton, kList, kFrame, kInner };

// A small form that records what its handlers were given.
class RecordingForm final : public runtime::Form {
public:
    std::vector<std::wstring> events;
    bool cancelClose = false;
    int lastMode = -1;

protected:
    const wchar_t* WindowClassName() const override { return L"OrvelleTestForm"; }
    DWORD WindowStyle() const override { return WS_OVERLAPPEDWINDOW; }
    const std::vector<ControlLayout>& Layout() const override {
        static const std::vector<ControlLayout> layout = {
            {kFrame, ControlKind::Frame, 0, 150, 150, 6000, 4000, L"Rahmen", 5},
            {kEdit, ControlKind::TextBox, kFrame, 150, 300, 1500, 315, nullptr, 1},
            {kButton, ControlKind::Button, kFrame, 1800, 300, 1500, 435, L"&Los", 2},
            {kList, ControlKind::ListView, kFrame, 150, 900, 3000, 2000, nullptr, 3,
             runtime::FontKind::Default, LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER},
        };
        return layout;
    }
    void OnControlsCreated() override {
        HWND list = Control(kList);
        LVCOLUMNW column{LVCF_WIDTH, 0, 150};
        SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        for (const wchar_t* name : {L"eins", L"zwei"}) {
            LVITEMW item{LVIF_TEXT};
            item.iItem = 99;
            item.pszText = const_cast<wchar_t*>(name);
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    void Form_QueryUnload(bool& cancel, int mode) override {
        lastMode = mode;
        events.push_back(L"query:" + std::to_wstring(mode));
        cancel = cancelClose;
    }
    void Form_Unload(bool&) override { events.push_back(L"unload"); }
    void OnCommand(int id, int code) override {
        if (code == BN_CLICKED) events.push_back(L"click:" + std::to_wstring(id));
    }
    LRESULT OnNotify(const NMHDR& header, bool& handled) override {
        if (header.code == LVN_ITEMCHANGED) {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED))
                events.push_back(L"row:" + std::to_wstring(change.iItem));
            handled = true;
        }
        return 0;
    }
    void OnValidate(int id) override { events.push_back(L"leave:" + std::to_wstring(id)); }
    bool OnKeyPress(int, wchar_t character) override { return character != L'x'; }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Form::SetQuitWhenLastUnloaded(false);
        ASSERT_TRUE(form.Load());
        PumpMessages();
        form.events.clear();
    }
    void TearDown() override {
        form.cancelClose = false;
        form.Unload(runtime::kUnloadByCode);
        PumpMessages();
        runtime::Form::SetQuitWhenLastUnloaded(true);
    }
    RecordingForm form;
};

TEST_F(FormTest, LeaveEventComesBeforeTheClickThatMovedTheFocus) {
    SetFocus(form.Control(kEdit));
    form.events.clear();
    ClickControl(form.Control(kButton));
    ASSERT_EQ(form.events.size(), 2u);
    EXPECT_EQ(form.events[0], L"leave:" + std::to_wstring(kEdit));
    EXPECT_EQ(form.events[1], L"click:" + std::to_wstring(kButton));
}

TEST_F(FormTest, LeaveEventComesBeforeAListRowBecomesCurrent) {
    SetFocus(form.Control(kEdit));
    form.events.clear();
    HWND list = form.Control(kList);
    RECT row{LVIR_BOUNDS};
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    const LPARAM point = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
    // The list view waits for the button's release after a press: queue it first.
    PostMessageW(list, WM_LBUTTONUP, 0, point);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PumpMessages();
    ASSERT_GE(form.events.size(), 2u);
    EXPECT_EQ(form.events[0], L"leave:" + std::to_wstring(kEdit));
    EXPECT_EQ(form.events[1], L"row:1");
}

TEST_F(FormTest, NoLeaveEventWhenTheFocusGoesToAnotherProgramOrTheFormHides) {
    SetFocus(form.Control(kEdit));
    form.events.clear();
    HWND other = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    SetFocus(other);
    PumpMessages();
    EXPECT_TRUE(form.events.empty());
    DestroyWindow(other);

    SetForegroundWindow(form.Handle());
    SetFocus(form.Control(kEdit));
    form.events.clear();
    form.Hide();
    PumpMessages();
    EXPECT_TRUE(form.events.empty());
}

TEST_F(FormTest, AFieldLeftForAnotherProgramGetsItsLeaveEventWhenTheUserMovesOnLater) {
    SetForegroundWindow(form.Handle());
    SetFocus(form.Control(kEdit));
    HWND other = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    SetFocus(other);
    PumpMessages();
    form.events.clear();

    SetForegroundWindow(form.Handle());  // back to the form: the field has the focus again
    PumpMessages();
    EXPECT_EQ(GetFocus(), form.Control(kEdit));
    ClickControl(form.Control(kButton));
    ASSERT_EQ(form.events.size(), 2u);
    EXPECT_EQ(form.events[0], L"leave:" + std::to_wstring(kEdit));
    DestroyWindow(other);
}

TEST_F(FormTest, APressOnAFrameTakesNoFocus) {
    SetFocus(form.Control(kEdit));
    form.events.clear();
    ClickControl(form.Control(kFrame));
    EXPECT_EQ(GetFocus(), form.Control(kEdit));
    EXPECT_TRUE(form.events.empty());
}

TEST_F(FormTest, KeyPressFilterDiscardsRefusedCharacters) {
    HWND edit = form.Control(kEdit);
    for (wchar_t c : {L'a', L'x', L'b'}) SendMessageW(edit, WM_CHAR, c, 1);
    wchar_t text[16];
    GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(text, L"ab");
}

TEST_F(FormTest, CloseBoxPassesModeZeroAndACancelKeepsTheForm) {
    form.cancelClose = true;
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form.lastMode, runtime::kUnloadByUser);
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_EQ(form.events, std::vector<std::wstring>{L"query:0"});

    form.cancelClose = false;
    form.events.clear();
    EXPECT_TRUE(form.Unload(runtime::kUnloadByCode));
    EXPECT_EQ(form.events, (std::vector<std::wstring>{L"query:1", L"unload"}));
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(FormTest, LastUnloadPostsTheQuitMessage) {
    runtime::Form::SetQuitWhenLastUnloaded(true);
    const int before = runtime::Form::LoadedCount();
    form.Unload(runtime::kUnloadByCode);
    EXPECT_EQ(runtime::Form::LoadedCount(), before - 1);
    EXPECT_TRUE(PumpMessages());
}

}  // namespace
}  // namespace orvelle::testing
