#include "app/form1.h"

#include "app/command_line.h"
#include "app/form1_controls.h"
#include "app/form1_layout.h"
#include "app/list_images.h"
#include "app/notify_icon.h"
#include "app/single_instance.h"
#include "app/window_position.h"
#include "env/download_tool.h"
#include "env/help_launcher.h"
#include "env/shell_open.h"
#include "product.h"
#include "resource.h"
#include "startup_complete.h"
#include "runtime/status_bar_clock.h"
#include "runtime/boundary_failure.h"
#include "runtime/twips.h"
#include "settings/autostart.h"
#include "settings/random_generator.h"
#include "watchlist/watchlist.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace orvelle::app {
namespace {

constexpr UINT_PTR kTickerTimer = 1;
constexpr int kPumItem = 1;

// Status bar panels: 1 stretches, 2 is narrow, 3 shows the time, 4 the date.
constexpr int kNarrowPanelTwips = 600;
constexpr int kClockPanelTwips = 1440;

// An edit control takes 30,000 characters unless told otherwise, and cuts a longer paste without
// a word; an address or a host name is kept whole.
void LimitlessText(HWND field) { SendMessageW(field, EM_SETLIMITTEXT, 0, 0); }

}  // namespace

Form1::Form1(std::wstring commandArguments, SingleInstance* instance)
    : commandArguments_(std::move(commandArguments)),
      instance_(instance),
      model_(watchlist::UserNameOrder()) {}

Form1::~Form1() = default;

DWORD Form1::WindowStyle() const {
    // Fixed single border: no sizing frame, a minimise box and no maximise box.
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
}

const std::vector<runtime::ControlLayout>& Form1::Layout() const { return Form1Layout(); }

int Form1::IconResource() const { return IDI_ORVELLE; }

void Form1::OnControlsCreated() {
    HWND tabs = Control(kMyTabStrip);
    const wchar_t* captions[] = {L"Tracker", L"Optionen"};
    for (int i = 0; i < 2; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(captions[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }

    imageList1_ = CreateImageList1(Dpi());

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    smallIcon_.reset(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ORVELLE),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0)));

    // PumMain with its one item PUM(1): the window's pop-up menu, which nothing shows yet.
    pumMain_.reset(CreatePopupMenu());
    AppendMenuW(pumMain_.get(), MF_STRING, kPumItem, L"dummy");

    SetStatusBarPanels();
    clock_ = std::make_unique<runtime::StatusBarClock>(Control(kSbar), 2, 3);

    editor_ = watchlist::EntryEditor{Control(kAdressSelectList), Control(kDolSourceTB),
                                     Control(kIntervalList),     Control(kAlarmtypList),
                                     Control(kAlarmBeiList),     Control(Btn(kBtnManualCheck)),
                                     Control(Btn(kBtnDeleteEntry)), &model_};
    watchlist::ConfigureWatchListView(editor_.list, imageList1_.get(), Dpi());
    dropTarget_.reset(watchlist::CreateWatchListDropTarget(editor_));
    if (const HRESULT registered = RegisterDragDrop(editor_.list, dropTarget_.get()); FAILED(registered))
        runtime::ReportStartupFailure(L"RegisterDragDrop", registered);

    // The connection fields come with their frame, when the options page is first shown.
    fields_.values = &connectionValues_;
    LimitlessText(editor_.source);

    // Ticker: the once-a-second timer that page checks are to run on; nothing handles it yet.
    SetTimer(Handle(), kTickerTimer, 1000, nullptr);
}

bool Form1::CreatedOnFirstShow(int containerId) const {
    // Most starts never open the options page: its proxy and login fields are made when it is.
    return containerId == ProxyFrame(0);
}

void Form1::OnContainerFilled(int containerId) {
    if (containerId != ProxyFrame(0)) return;
    for (int row = 0; row <= 1; ++row) {
        fields_.ProxyNameTB[row] = Control(ProxyNameTB(row));
        fields_.ProxyPortTB[row] = Control(ProxyPortTB(row));
        LimitlessText(fields_.ProxyNameTB[row]);
    }
    fields_.LoginNameTB = Control(LoginNameTB(settings::kLoginRow));
    fields_.LoginPasswortTB = Control(LoginPasswortTB(settings::kLoginRow));
    settings::ShowConnectionFields(fields_);
}

void Form1::SetStatusBarPanels() {
    HWND sbar = Control(kSbar);
    if (!sbar) return;
    SendMessageW(sbar, WM_SIZE, 0, 0);
    RECT client;
    GetClientRect(sbar, &client);
    const int clock = runtime::TwipsToPixels(kClockPanelTwips, Dpi());
    const int narrow = std::max(runtime::TwipsToPixels(kNarrowPanelTwips, Dpi()), unseenPanelPixels_);
    int edges[4] = {client.right - 2 * clock - narrow, client.right - 2 * clock,
                    client.right - clock, -1};
    SendMessageW(sbar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges));
}

void Form1::Form_Load() {
    HideImage2();
    settings::ReadAutostartState(Control(kAutoStartChk));
    watchlist::EnableEntryEditor(editor_, false);
    SetWindowTextW(Handle(), product::kName);
    watchlist::FillChoiceLists(editor_);
    settings::SeedRandomFromTimeOfDay();
    LayoutMainWindow();
    RestoreWindowPosition(*this);
    SelectTab(1);
    LoadSettings();
    StartupComplete = true;
    // Without the download tool the program ends here, before its window was ever shown. The
    // companion beside Orvelle is the tool this product fetches pages with.
    if (!CompanionLink::Beside(Handle(), CompanionFolder()) && !env::CheckDownloadTool(nullptr)) {
        Unload(runtime::kUnloadByCode);
        return;
    }
    if (IsAutostartSwitch(commandArguments_)) Hide();
    tray_.HookWindow(Handle());
    tray_.AddTrayIcon(0, SmallIcon(), std::wstring(product::kName) + L" ");
    StartCompanion();
    startupFinished_ = true;
    if (showRequested_) Show();
}

void Form1::LoadSettings() {
    watchlist::LoadWatchList(editor_);
    settings::LoadConnectionFields(fields_);
}

void Form1::Form_QueryUnload(bool& cancel, int mode) {
    if (mode == runtime::kUnloadByUser) {
        cancel = true;
        Hide();
    }
}

void Form1::Form_Unload(bool& /*cancel*/) {
    // Ended from outside (log-off, task manager), the editor's field was never left.
    watchlist::StoreUnsavedEdit(editor_);
    SaveWindowPosition(*this);
    tray_.RemoveTrayIcon(0);
    tray_.UnhookWindow();
    // From here on the process at most hosts the About dialog, which stores nothing: a new start
    // must not find this one's claim and end without a word.
    if (instance_) instance_->Release();
}

void Form1::Btn_Click(int index) {
    switch (index) {
    case kBtnDeleteEntry: watchlist::DeleteCurrentEntry(editor_); break;
    case kBtnHide: Hide(); break;
    case kBtnInfo: ShowInfoForm(); break;
    case kBtnHelp: env::OpenHelp(L"", false); break;
    case kBtnEnd: EndProgram(); break;
    case kBtnManualCheck:  // without the companion beside Orvelle it does nothing
        if (companion_) ManualCheck();
        break;
    default: break;
    }
}

void Form1::ShowInfoForm() {
    if (infoForm_ && infoForm_->IsLoaded()) {
        infoForm_->Show();  // brought to the front, not loaded anew
        return;
    }
    infoForm_ = std::make_unique<env::InfoFormFreeware>();
    infoForm_->Load();
}

void Form1::Image1_Click() { env::OpenMakerSite(); }

void Form1::EndProgram() { Unload(runtime::kUnloadByCode); }

void Form1::LayoutMainWindow() {
    SetOuterSizeTwips(kForm1Width, kForm1Height);
    const runtime::ControlLayout* page0 = LayoutOf(Layer(0));
    for (int page = 0; page <= 1; ++page)
        MoveControlTwips(Layer(page), page0->left, page0->top, page0->width, page0->height);
}

void Form1::SelectTab(int tab) {
    tabClickGuard_ = true;
    SendMessageW(Control(kMyTabStrip), TCM_SETCURSEL, tab - 1, 0);
    // The tab control does not report a selection made by the program, so no click will come
    // to consume the guard: clear it here, or it would swallow the user's next click.
    tabClickGuard_ = false;
    ShowPage(tab - 1);
}

void Form1::ShowPage(int page) {
    for (int k = 0; k <= 1; ++k) ShowWindow(Control(Layer(k)), k == page ? SW_SHOW : SW_HIDE);
}

void Form1::MyTabStrip_Click() {
    // SelectTab clears the guard itself (see there), so this branch only serves a tab control
    // that does report the program's own selection.
    if (tabClickGuard_) {
        tabClickGuard_ = false;
        return;
    }
    selectedTabIndex_ =
        static_cast<int>(SendMessageW(Control(kMyTabStrip), TCM_GETCURSEL, 0, 0)) + 1;
    SelectTab(selectedTabIndex_);
}

void Form1::HideImage2() { ShowWindow(Control(kImage2), SW_HIDE); }

void Form1::OnCommand(int id, int code) {
    if (IsBtn(id) && code == BN_CLICKED) {
        Btn_Click(BtnIndex(id));
    } else if (id == kImage1 && code == STN_CLICKED) {
        Image1_Click();
    } else if (id == kAutoStartChk && code == BN_CLICKED) {
        settings::AutoStartChk_Click(Control(kAutoStartChk));
    } else if (id == kIconBlinkCHK && code == BN_CLICKED && companion_) {
        IconBlinkCHK_Click();
    }
}

LRESULT Form1::OnNotify(const NMHDR& header, bool& handled) {
    const int id = static_cast<int>(header.idFrom);
    if (id == kMyTabStrip && header.code == TCN_SELCHANGE) {
        MyTabStrip_Click();
        handled = true;
    } else if (id == kAdressSelectList) {
        // Opening an entry from the list shows its change: it counts as seen.
        if (companion_ && (header.code == NM_DBLCLK || header.code == NM_RETURN)) {
            OpenEntryAsSeen();
            handled = true;
            return 0;
        }
        const LRESULT result = watchlist::OnWatchListNotify(editor_, header, handled);
        if (companion_ && header.code == LVN_ITEMCHANGED) ShowCompanionPanels(UnseenRows());
        return result;
    }
    return 0;
}

void Form1::OnValidate(int id) {
    switch (id) {
    case kDolSourceTB:
    case kIntervalList:
    case kAlarmtypList:
    case kAlarmBeiList: watchlist::WriteBackEditor(editor_); break;
    default:
        for (int row = 0; row <= settings::kLoginRow; ++row) {
            if (id == ProxyNameTB(row)) settings::ProxyNameTB_Validate(fields_, row);
            if (id == ProxyPortTB(row)) settings::ProxyPortTB_Validate(fields_, row);
            if (id == LoginNameTB(row)) settings::LoginNameTB_Validate(fields_, row);
            if (id == LoginPasswortTB(row)) settings::LoginPasswortTB_Validate(fields_, row);
        }
        break;
    }
}

bool Form1::OnKeyPress(int id, wchar_t character) {
    for (int row = 0; row <= 1; ++row)
        if (id == ProxyPortTB(row)) return settings::ProxyPortTB_KeyPress(row, character);
    return true;
}

void Form1::OnDestroy() {
    KillTimer(Handle(), kTickerTimer);
    RevokeDragDrop(editor_.list);
    settings::ForgetAutostartTag(Control(kAutoStartChk));
}

// A second, plain start of the program. The window exists, hidden, from before Form_Load, and
// the message boxes of start-up (the missing download tool, the autostart entry) run message
// loops of their own that deliver this request: shown then, the window would take clicks before
// its start-up has finished, or stand there while the program ends. It is kept until start-up
// has finished instead.
void Form1::ShowForSecondStart() {
    if (startupFinished_) {
        Show();
    } else {
        showRequested_ = true;
    }
}

LRESULT Form1::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) SetStatusBarPanels();
    if (const auto answered = CompanionMessage(message, wParam, lParam)) return *answered;
    if (message == ShowFirstInstanceMessage()) {
        ShowForSecondStart();
        return 0;
    }
    return Form::WindowProc(message, wParam, lParam);
}

}  // namespace orvelle::app
