/*
 * Tests the main window's work with its background companion, which talks over WM_COPYDATA.
 * StandInCompanion is a window of the test process that records each well-formed request it
 * receives and can send encoded status lists or raw bytes back. Before each test,
 * Form1CompanionTest stores a scrambled two-entry track list. It then points the form at a folder
 * before loading, and reads row pictures and status-bar panels to see what each status changed.
 * The first test runs in order through hello, status, alarm box, manual check, opening the entry
 * and the companion's end. The second runs with no companion file in the folder, and a last test
 * reads the alarm icon's pixels.
 */
#include "form1_fixture.h"

#include "app/alarm_icon.h"
#include "core/companion_messages.h"
#include "runtime/wide_text.h"
#include "settings/scrambler.h"
#include "settings/settings_store.h"

#include <commctrl.h>

#include <vector>

namespace orvelle::testing {
namespace {

using namespace app;
namespace msg = core::companion;

// The two seeded entries' addresses, compared later against request texts and shell-open targets.
constexpr wchar_t kAlpha[] = L"http://alpha.example/";
constexpr wchar_t kBeta[] = L"http://beta.example/";

// The companion's background window, stood in for in this process: it takes Orvelle's requests
// as the real one does (decoded, answered TRUE) and sends the status it is given.
class StandInCompanion {
public:
    // Stores this in GWLP_USERDATA so the static Proc can find the object. A later test's
    // RegisterClassW fails because the class already exists, and CreateWindowW still uses the
    // existing class.
    StandInCompanion() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &StandInCompanion::Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"OrvelleAbgleichTray";
        RegisterClassW(&windowClass);
        window_ = CreateWindowW(L"OrvelleAbgleichTray", L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~StandInCompanion() { End(); }
    // Clearing the handle keeps the destructor from destroying the window twice. After End the
    // companion is gone from the form's view, as the last part of the first test relies on.
    void End() {
        if (window_) DestroyWindow(window_);
        window_ = nullptr;
    }
    // Sends synchronously and returns the form's own answer to WM_COPYDATA. The tag defaults to
    // the status tag, so passing kRequestTag sends a payload of the wrong kind. The const_cast
    // only satisfies the non-const lpData field.
    LRESULT SendBytes(HWND orvelle, const msg::Bytes& bytes, ULONG_PTR tag = msg::kStatusTag) const {
        COPYDATASTRUCT data{tag, static_cast<DWORD>(bytes.size()), const_cast<std::uint8_t*>(bytes.data())};
        return SendMessageW(orvelle, WM_COPYDATA, reinterpret_cast<WPARAM>(window_), reinterpret_cast<LPARAM>(&data));
    }
    LRESULT SendStatus(HWND orvelle, const std::vector<msg::EntryStatus>& entries) const {
        return SendBytes(orvelle, msg::EncodeStatus(entries));
    }

    // Requests in arrival order; tests compare either the whole vector or its last element.
    std::vector<msg::Request> requests;

private:
    // Messages that arrive before the constructor sets GWLP_USERDATA find self null and go to
    // DefWindowProcW.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<StandInCompanion*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_COPYDATA && self) {
            const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            // Any other tag is refused with FALSE and is not recorded.
            if (data.dwData != msg::kRequestTag) return FALSE;
            // A payload that DecodeRequest rejects is also answered FALSE, so requests only ever
            // holds decoded requests.
            const auto request = msg::DecodeRequest(static_cast<const std::uint8_t*>(data.lpData), data.cbData);
            if (request) self->requests.push_back(*request);
            return request ? TRUE : FALSE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
};

class Form1CompanionTest : public Form1Test {
protected:
    // Two scrambled records, separated by \r, with tab-separated fields: Alpha becomes row 0 and
    // Beta row 1.
    void SetUp() override {
        Form1Test::SetUp();
        settings::SaveValue(L"TrackList", settings::ScrambleText(std::wstring(L"Alpha\t") + kAlpha + L"\t2\t0\t0\rBeta\t" +
                                                                 kBeta + L"\t2\t0\t0"));
    }
    // The folder is handed over before Load, so loading already has it. The pump then lets posted
    // work finish before the test looks.
    void StartWithCompanionIn(const std::wstring& folder) {
        form = std::make_unique<Form1>(L"");
        form->LookForCompanionIn(folder);
        ASSERT_TRUE(form->Load());
        PumpMessages();
    }
    // Picture index of a row: 1 is the normal picture and 0 marks an unseen change.
    int RowImage(int row) const {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ListView_GetItem(Ctl(kAdressSelectList), &item);
        return item.iImage;
    }
    std::wstring Panel(int panel) const {
        wchar_t text[512] = {};
        SendMessageW(Ctl(kSbar), SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Panel 1 begins and ends so; the time between is the test machine's local time.
    bool PanelReads(const std::wstring& begin, const std::wstring& end) const {
        const std::wstring text = Panel(0);
        return text.size() >= begin.size() + end.size() && text.rfind(begin, 0) == 0 &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    // Pumping lets the form handle the list's change notification, which refills the panels for
    // the new current row.
    void MakeRowCurrent(int row) {
        ListView_SetItemState(Ctl(kAdressSelectList), row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        PumpMessages();
    }
    // Delivers a bare NMHDR to the form as if the list had sent it, for example NM_DBLCLK.
    void Notify(UINT code) {
        NMHDR header{Ctl(kAdressSelectList), static_cast<UINT_PTR>(kAdressSelectList), code};
        SendMessageW(form->Handle(), WM_NOTIFY, kAdressSelectList, reinterpret_cast<LPARAM>(&header));
        PumpMessages();
    }
    void Click(int id) {
        SendMessageW(Ctl(id), BM_CLICK, 0, 0);
        PumpMessages();
    }

    // Empty unless a test creates the companion's file in it.
    TempFolder installed;
};

// Both entries share the same time value. Only Beta is Changed and carries the count 12 and the
// true flag, which yields the panel texts "12 Zeichen geändert" and "1 ungesehene Änderung".
std::vector<msg::EntryStatus> BetaChanged() {
    return {{runtime::ToCoreText(kAlpha), 1'797'170'700, msg::LastResult::Unchanged, 0, u"", false},
            {runtime::ToCoreText(kBeta), 1'797'170'700, msg::LastResult::Changed, 12, u"", true}};
}

TEST_F(Form1CompanionTest, WithItsCompanionOrvelleShowsAndAsksWhatTheChecksFound) {
    SetEnvironmentVariableW(L"PATH", savedPath.c_str());  // no download tool anywhere
    installed.MakeFile(L"orvelle-abgleich.exe");
    StandInCompanion companion;
    StartWithCompanionIn(installed.path());
    EXPECT_TRUE(seams.messages.empty()) << "the companion is the download tool";
    // The only request at start is Hello, with empty text.
    ASSERT_EQ(companion.requests, (std::vector<msg::Request>{{msg::RequestKind::Hello, u""}}));
    EXPECT_EQ(RowImage(0), 1);
    EXPECT_EQ(Panel(0), L"") << "nothing before the companion's first status";

    // TRUE means the form accepted the status. After it only row 1 switches to picture index 0.
    ASSERT_EQ(companion.SendStatus(form->Handle(), BetaChanged()), TRUE);
    EXPECT_EQ(RowImage(0), 1);
    EXPECT_EQ(RowImage(1), 0) << "the unseen change shows picture 1";
    MakeRowCurrent(0);
    EXPECT_TRUE(PanelReads(L"Zuletzt geprüft ", L": unverändert")) << Panel(0);
    EXPECT_EQ(Panel(1), L"1 ungesehene Änderung");

    // Damaged or foreign payloads change nothing.
    EXPECT_EQ(companion.SendBytes(form->Handle(), {1, 0, 0, 0, 9, 0, 0, 0}), FALSE);
    // A valid status payload sent under the request tag is refused as foreign.
    EXPECT_EQ(companion.SendBytes(form->Handle(), msg::EncodeStatus({}), msg::kRequestTag), FALSE);
    EXPECT_EQ(RowImage(1), 0);

    // The alarm box: stored in its own value; the icon takes its alarm form while a change is unseen.
    EXPECT_FALSE(form->TrayIconInAlarm());
    // Ticking the box writes "1" to its own value and, with Beta's change still unseen, switches
    // the tray icon to its alarm form.
    Click(kIconBlinkCHK);
    EXPECT_EQ(settings::GetValue(L"IconInAlarm", L""), L"1");
    EXPECT_TRUE(form->TrayIconInAlarm());

    MakeRowCurrent(1);
    EXPECT_TRUE(PanelReads(L"Zuletzt geprüft ", L": 12 Zeichen geändert")) << Panel(0);
    // The manual check asks the companion to check the current entry, which is Beta, by its
    // address.
    Click(Btn(kBtnManualCheck));
    EXPECT_EQ(companion.requests.back(), (msg::Request{msg::RequestKind::CheckNow, runtime::ToCoreText(kBeta)}));

    // Opening the entry from the list: the page opens, the mark goes at once, the companion hears it.
    Notify(NM_DBLCLK);
    ASSERT_EQ(seams.shellOpens.size(), 1u);
    EXPECT_EQ(seams.shellOpens[0].target, kBeta);
    EXPECT_EQ(companion.requests.back(), (msg::Request{msg::RequestKind::Seen, runtime::ToCoreText(kBeta)}));
    // The mark goes locally at once, without waiting for a new status. The unseen count panel
    // empties and the tray icon leaves its alarm form.
    EXPECT_EQ(RowImage(1), 1);
    EXPECT_EQ(Panel(1), L"");
    EXPECT_FALSE(form->TrayIconInAlarm());

    // A companion that ends takes its marks and texts with it, at the next tick.
    ASSERT_EQ(companion.SendStatus(form->Handle(), BetaChanged()), TRUE);
    companion.End();
    // Delivers timer id 2 directly instead of waiting for it to fire.
    SendMessageW(form->Handle(), WM_TIMER, 2, 0);
    EXPECT_EQ(RowImage(1), 1);
    EXPECT_EQ(Panel(0), L"");
    EXPECT_EQ(Panel(1), L"");
}

TEST_F(Form1CompanionTest, WithoutItsCompanionTheButtonAndTheBoxDoNothing) {
    StandInCompanion companion;
    StartWithCompanionIn(installed.path());
    EXPECT_TRUE(companion.requests.empty());
    Click(Btn(kBtnManualCheck));
    Click(kIconBlinkCHK);
    EXPECT_TRUE(companion.requests.empty());
    EXPECT_FALSE(settings::HasValue(L"IconInAlarm"));
    EXPECT_EQ(companion.SendStatus(form->Handle(), BetaChanged()), FALSE);
    EXPECT_EQ(RowImage(1), 1);
    EXPECT_EQ(Panel(1), L"");
}

// The MakeAlarmIcon result is compared at two points of a 16-by-16 icon: (12,12) in the lower
// right and (2,2) in the upper left.
TEST(AlarmIconTest, TheAlarmFormIsTheIconWithARedDiscAtItsLowerRight) {
    const runtime::UniqueIcon normal(static_cast<HICON>(
        LoadImageW(nullptr, MAKEINTRESOURCEW(32512), IMAGE_ICON, 16, 16, LR_SHARED)));  // IDI_APPLICATION
    ASSERT_TRUE(normal.get());
    const runtime::UniqueIcon alarm(MakeAlarmIcon(normal.get()));
    ASSERT_TRUE(alarm.get());
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(alarm.get(), &parts));
    // GetIconInfo hands back bitmaps the caller must delete, so both are taken over here.
    const runtime::UniqueBitmap color(parts.hbmColor), mask(parts.hbmMask);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16;
    // A negative height asks for top-down rows, so pixels[y * 16 + x] is the pixel at (x, y).
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(256);
    const HDC screen = GetDC(nullptr);
    ASSERT_TRUE(GetDIBits(screen, color.get(), 0, 16, pixels.data(), &info, DIB_RGB_COLORS));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(pixels[12 * 16 + 12], 0xFFD01818u) << "the disc's middle is opaque red";
    // The alpha byte is masked off, so only the colour is compared.
    EXPECT_NE(pixels[2 * 16 + 2] & 0xFFFFFF, 0xD01818u) << "the upper left stays the icon";
    EXPECT_EQ(MakeAlarmIcon(nullptr), nullptr);
}

}  // namespace
}  // namespace orvelle::testing
