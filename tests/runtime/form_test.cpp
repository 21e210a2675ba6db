#include "runtime/form.h"

#include "bold_stroke_ratio.h"
#include "message_pump.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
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
    bool queryUnloadThrows = false;
    bool unloadThrows = false;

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
        if (queryUnloadThrows) throw std::runtime_error("query went wrong");
    }
    void Form_Unload(bool&) override {
        events.push_back(L"unload");
        if (unloadThrows) throw std::runtime_error("unload went wrong");
    }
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

// Alt held down, in a WM_SYSKEYDOWN's key data.
constexpr LPARAM kAltDown = LPARAM{KF_ALTDOWN} << 16;

// The user's own close (close box, system menu, Alt+F4) reaches the window as SC_CLOSE first and
// only then as WM_CLOSE; a WM_CLOSE alone comes from another program; the end of the session
// comes as WM_ENDSESSION. Every case cancels, so the next one finds the form still there.
TEST_F(FormTest, EachWayOfClosingPassesItsUnloadMode) {
    struct Case {
        const char* name;
        void (*close)(HWND);
        int mode;
    } cases[] = {
        {"close box", [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(590, 8)); },
         runtime::kUnloadByUser},
        {"WM_CLOSE posted by another program", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); },
         runtime::kUnloadByTaskManager},
        {"system menu", [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); },
         runtime::kUnloadByUser},
        {"WM_CLOSE sent by another program", [](HWND w) { SendMessageW(w, WM_CLOSE, 0, 0); },
         runtime::kUnloadByTaskManager},
        {"Alt+F4", [](HWND w) { SendMessageW(w, WM_SYSKEYDOWN, VK_F4, kAltDown); },
         runtime::kUnloadByUser},
        {"end of the session", [](HWND w) { SendMessageW(w, WM_ENDSESSION, TRUE, 0); },
         runtime::kUnloadByWindows},
        {"session not ending after all", [](HWND w) { SendMessageW(w, WM_ENDSESSION, FALSE, 0); },
         -1},
    };
    form.cancelClose = true;
    for (const auto& c : cases) {
        form.events.clear();
        c.close(form.Handle());
        PumpMessages();
        const std::vector<std::wstring> expected =
            c.mode < 0 ? std::vector<std::wstring>{}
                       : std::vector<std::wstring>{L"query:" + std::to_wstring(c.mode)};
        EXPECT_EQ(form.events, expected) << c.name;
        EXPECT_TRUE(form.IsLoaded()) << c.name;
    }

    form.cancelClose = false;
    form.events.clear();
    PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_EQ(form.events, (std::vector<std::wstring>{L"query:3", L"unload"}));
    EXPECT_FALSE(form.IsLoaded());
}

// What the program writes to the debugger output while it lives. OutputDebugString raises an
// exception that a debugger, or a vectored handler, sees with the text.
class DebugOutput {
public:
    DebugOutput() : handler_(AddVectoredExceptionHandler(1, &Record)) { Texts().clear(); }
    ~DebugOutput() { RemoveVectoredExceptionHandler(handler_); }
    DebugOutput(const DebugOutput&) = delete;
    DebugOutput& operator=(const DebugOutput&) = delete;
    bool Contains(const std::wstring& part) const {
        for (const auto& text : Texts())
            if (text.find(part) != std::wstring::npos) return true;
        return false;
    }

private:
    static std::vector<std::wstring>& Texts() {
        static std::vector<std::wstring> texts;
        return texts;
    }
    static LONG CALLBACK Record(EXCEPTION_POINTERS* pointers) {
        const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
        if (record.NumberParameters >= 2 && record.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C)
            Texts().emplace_back(reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]));
        if (record.NumberParameters >= 2 && record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
            const auto* text = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
            Texts().emplace_back(text, text + std::char_traits<char>::length(text));
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }
    PVOID handler_;
};

// A handler that throws while the form closes is reported with the message it failed in, and the
// close still runs Form_Unload, once, and unloads the form: DefWindowProc's answer to a failed
// WM_CLOSE would destroy the window without it.
TEST(FormFailureTest, AThrowingUnloadHandlerIsReportedAndTheUnloadStillRunsOnce) {
    struct Case {
        const char* name;
        bool queryUnloadThrows, unloadThrows;
        void (*close)(HWND);
        const wchar_t* report;
    } cases[] = {
        {"Form_QueryUnload throws on WM_CLOSE", true, false,
         [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); },
         L"Form_QueryUnload failed in message 0x0010: query went wrong"},
        {"Form_Unload throws on WM_CLOSE", false, true,
         [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); },
         L"Form_Unload failed in message 0x0010: unload went wrong"},
        {"both throw on WM_CLOSE", true, true, [](HWND w) { SendMessageW(w, WM_CLOSE, 0, 0); },
         L"Form_Unload failed in message 0x0010: unload went wrong"},
        {"Form_QueryUnload throws at the end of the session", true, false,
         [](HWND w) { SendMessageW(w, WM_ENDSESSION, TRUE, 0); },
         L"Form_QueryUnload failed in message 0x0016: query went wrong"},
    };
    runtime::Form::SetQuitWhenLastUnloaded(false);
    for (const auto& c : cases) {
        RecordingForm form;
        form.queryUnloadThrows = c.queryUnloadThrows;
        form.unloadThrows = c.unloadThrows;
        ASSERT_TRUE(form.Load()) << c.name;
        PumpMessages();
        form.events.clear();
        const DebugOutput output;
        c.close(form.Handle());
        PumpMessages();
        EXPECT_EQ(std::count(form.events.begin(), form.events.end(), L"unload"), 1) << c.name;
        EXPECT_FALSE(form.IsLoaded()) << c.name;
        EXPECT_TRUE(output.Contains(c.report)) << c.name;
    }
    runtime::Form::SetQuitWhenLastUnloaded(true);
}

TEST_F(FormTest, LastUnloadPostsTheQuitMessage) {
    runtime::Form::SetQuitWhenLastUnloaded(true);
    const int before = runtime::Form::LoadedCount();
    form.Unload(runtime::kUnloadByCode);
    EXPECT_EQ(runtime::Form::LoadedCount(), before - 1);
    EXPECT_TRUE(PumpMessages());
}

// A frame, laid out for the dpi the test picks.
class ScaledForm final : public runtime::Form {
public:
    explicit ScaledForm(int dpi) : dpi_(dpi) {}

protected:
    const wchar_t* WindowClassName() const override { return L"OrvelleScaledTestForm"; }
    DWORD WindowStyle() const override { return WS_OVERLAPPEDWINDOW; }
    int ScreenDpi() const override { return dpi_; }
    const std::vector<ControlLayout>& Layout() const override {
        static const std::vector<ControlLayout> layout = {
            {kFrame, ControlKind::Frame, 0, 0, 0, 3135, 4035, L"Überwachungsliste", 1},
            {kInner, ControlKind::TabStrip, 0, 3300, 60, 6000, 4755, nullptr, 0,
             runtime::FontKind::TabCaption},
        };
        return layout;
    }
    void OnControlsCreated() override {
        const wchar_t* captions[] = {L"Tracker", L"Optionen"};
        for (int i = 0; i < 2; ++i) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(captions[i]);
            SendMessageW(Control(kInner), TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
    }

private:
    int dpi_;
};

HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// At 100, 125, 150 and 200 % a frame keeps its place in twips and its caption keeps 8.25 pt
// and its bold: the caption's strokes come out clearly thicker than those of the same face drawn
// regular, not just spaced wider.
TEST(ScaledFormTest, FrameCaptionsStayBoldAtEveryScale) {
    runtime::Form::SetQuitWhenLastUnloaded(false);
    for (const int dpi : {96, 120, 144, 192}) {
        ScaledForm form(dpi);
        ASSERT_TRUE(form.Load()) << dpi;
        RECT frame{};
        GetClientRect(form.Control(kFrame), &frame);
        EXPECT_EQ(frame.right, MulDiv(3135, dpi, 1440)) << dpi;

        const HFONT caption = FontOf(form.Control(kFrame));
        ASSERT_NE(caption, nullptr) << dpi;
        LOGFONTW font{};
        GetObjectW(caption, sizeof(font), &font);
        EXPECT_EQ(font.lfHeight, -MulDiv(825, dpi, 7200)) << dpi;
        EXPECT_EQ(font.lfWeight, FW_BOLD) << dpi;
        EXPECT_GE(BoldStrokeRatio(caption), 1.3) << dpi << " dpi, face " << font.lfFaceName;
        form.Unload(runtime::kUnloadByCode);
    }
    PumpMessages();
    runtime::Form::SetQuitWhenLastUnloaded(true);
}

// The tab control pads its captions by fixed pixels while the caption's font grows with the
// scale: the tab row fell short of its place at 150 % (the pages below it, placed in twips, sat
// lower in the strip than at 100 %) and the italic captions ran into the tabs' right edges.
// Each tab keeps its size in proportion to the scale, at 125 % and 150 % (at 200 % Wine's tab
// row still falls 3 pixels short: it adds a fixed 2 pixels of its own).
TEST(ScaledFormTest, TabsGrowWithTheScale) {
    runtime::Form::SetQuitWhenLastUnloaded(false);
    auto tabSizes = [](int dpi) {
        ScaledForm form(dpi);
        EXPECT_TRUE(form.Load()) << dpi;
        std::vector<SIZE> sizes;
        for (int i = 0; i < 2; ++i) {
            RECT tab{};
            SendMessageW(form.Control(kInner), TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&tab));
            sizes.push_back({tab.right - tab.left, tab.bottom - tab.top});
        }
        form.Unload(runtime::kUnloadByCode);
        return sizes;
    };
    const std::vector<SIZE> at100 = tabSizes(96);
    for (const int dpi : {120, 144}) {
        const std::vector<SIZE> scaled = tabSizes(dpi);
        for (int i = 0; i < 2; ++i) {
            // A pixel less: the text's own width and height round at each size.
            EXPECT_GE(scaled[i].cx, MulDiv(at100[i].cx, dpi, 96) - 1) << "tab " << i << " at " << dpi;
            EXPECT_GE(scaled[i].cy, MulDiv(at100[i].cy, dpi, 96) - 1) << "tab " << i << " at " << dpi;
        }
    }
    PumpMessages();
    runtime::Form::SetQuitWhenLastUnloaded(true);
}

}  // namespace
}  // namespace orvelle::testing
