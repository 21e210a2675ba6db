/*
 * Builds the settings window from the layout table, scales every place by the system dpi and fills
 * the controls from the stored settings. OK checks the texts, stores them, adjusts the start with
 * Windows and closes the window. The two test buttons run their sends on detached threads, which
 * hand a heap string back through TestLink and the kTestDone message. The window thread then shows
 * that string and enables the button again. WindowProc finds the object through GWLP_USERDATA,
 * which is set at WM_NCCREATE, so Create must run before any other member does work. On
 * WM_NCDESTROY the handle is cleared and onClosed is called.
 */
#include "abgleich/settings_window.h"

#include "abgleich_resource.h"
#include "abgleich/autostart_entry.h"
#include "abgleich/data_folder.h"
#include "abgleich/host_to_ascii.h"
#include "abgleich/orvelle_settings.h"
#include "abgleich/proxy_setting.h"
#include "abgleich/push_sender.h"
#include "abgleich/report_file.h"
#include "abgleich/settings_window_layout.h"
#include "check/alarm_settings_input.h"
#include "check/mail_address.h"
#include "runtime/bold_caption_font.h"
#include "runtime/make_font.h"
#include "runtime/seams.h"
#include "runtime/twips.h"
#include "runtime/wide_text.h"

#include <commctrl.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace orvelle::abgleich {

// What a test thread needs of the window: its handle while it is open, under a lock, so that an
// outcome that arrives after the window closed is dropped rather than posted to a stranger.
struct SettingsWindow::TestLink {
    // Taken by PostOutcome on a test thread and by Create and WM_DESTROY on the window thread, so
    // the handle cannot change between a thread's check and its post.
    std::mutex mutex;
    // Null before Create has a window and again from WM_DESTROY on; outcomes that arrive while it
    // is null are dropped.
    HWND window = nullptr;
};

namespace {

// The posted string belongs to the receiver: OnMessage wraps it in a unique_ptr, and PostOutcome
// deletes it when nothing was posted.
constexpr UINT kTestDone = WM_APP + 10;  // wParam: the outcome box's id; lParam: a new std::wstring
constexpr wchar_t kMessageTitle[] = L"Orvelle-Abgleich";
constexpr wchar_t kTestTitle[] = L"Orvelle-Abgleich: Test";
constexpr wchar_t kTestText[] = L"Testnachricht von Orvelle-Abgleich. Kommt sie an, erreichen Sie die Alarme auf diesem Weg.";
// An item's position is cast to and from MailEncryption in ShowSettings, SettingsShown and
// OnEncryptionChosen, so this order must follow the enum's values.
constexpr const wchar_t* kEncryptions[] = {L"keine", L"STARTTLS", L"SSL/TLS"};
// Position 1 is read back as Json and any other position as Text, and ShowSettings selects by the
// format's value, so Text must stay first.
constexpr const wchar_t* kPushFormats[] = {L"Text, Titel in der Kopfzeile „Title“",
                                           L"JSON für Webhooks ({\"title\": …, \"message\": …})"};

// The window class and styles that CreateControls passes to CreateWindowExW for one ControlKind.
struct KindStyle {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// Groups, labels, hints and outcome boxes get no WS_TABSTOP, so Tab passes over them.
KindStyle StyleOf(ControlKind kind) {
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    constexpr DWORD field = child | WS_TABSTOP | ES_AUTOHSCROLL;
    switch (kind) {
    case ControlKind::Group: return {WC_BUTTONW, child | BS_GROUPBOX, 0};
    case ControlKind::Label:
    case ControlKind::Hint: return {WC_STATICW, child | SS_LEFT, 0};
    case ControlKind::Edit: return {WC_EDITW, field, WS_EX_CLIENTEDGE};
    case ControlKind::PasswordEdit: return {WC_EDITW, field | ES_PASSWORD, WS_EX_CLIENTEDGE};
    case ControlKind::ReadOnlyEdit: return {WC_EDITW, field | ES_READONLY, WS_EX_CLIENTEDGE};
    case ControlKind::LinesEdit:
        // ES_WANTRETURN lets Enter start a new address line here rather than reaching OK through
        // IsDialogMessage.
        return {WC_EDITW, child | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WS_EX_CLIENTEDGE};
    case ControlKind::OutcomeBox:
        // No scroll bar: it would stand there empty; the box is high enough for a few addresses.
        return {WC_EDITW, child | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0};
    // For a combo box the layout's height is that of the opened list (120 and 80), not of the
    // closed field.
    case ControlKind::DropDown: return {WC_COMBOBOXW, child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::CheckBox: return {WC_BUTTONW, child | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case ControlKind::Button: return {WC_BUTTONW, child | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::DefaultButton: return {WC_BUTTONW, child | WS_TABSTOP | BS_DEFPUSHBUTTON, 0};
    }
    // Only reached for a value outside the enum; such a control becomes a plain static.
    return {WC_STATICW, child, 0};
}

// The check functions take u16string; this converts a control's text for them.
std::u16string Core(const std::wstring& text) { return runtime::ToCoreText(text); }

// The window centred on the work area; a window taller than the area starts at its top.
POINT CenteredOrigin(SIZE size) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // For example, a 1920 x 1040 work area and a 990 x 700 window give (465, 170). A window 1100
    // high gives a negative half, which is clamped to 0, the area's top.
    return {area.left + std::max(0L, (area.right - area.left - size.cx) / 2),
            area.top + std::max(0L, (area.bottom - area.top - size.cy) / 2)};
}

}  // namespace

// From a test's thread: the outcome for the box, posted to the window while it is open.
void SettingsWindow::PostOutcome(TestLink& link, int box, std::wstring outcome) {
    // Held across the test and the post, so WM_DESTROY cannot clear the handle in between.
    std::lock_guard lock(link.mutex);
    auto* text = new std::wstring(std::move(outcome));
    // When there is no window or the post fails, no handler will free the string, so it is freed
    // here.
    if (!link.window || !PostMessageW(link.window, kTestDone, static_cast<WPARAM>(box), reinterpret_cast<LPARAM>(text)))
        delete text;
}

namespace {

// The thread is detached, so the window thread never waits for a send. The std::thread constructor
// throws system_error when no thread can be started; cannotStart then runs on the calling thread.
void RunOnThread(std::function<void()> work, const std::function<void()>& cannotStart) {
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error&) {
        cannotStart();
    }
}

}  // namespace

// The link exists from construction on, so each test's lambda can copy the shared_ptr and keep the
// link alive after the window object is gone.
SettingsWindow::SettingsWindow(SendTestMail sendTestMail)
    : sendTestMail_(std::move(sendTestMail)), tests_(std::make_shared<TestLink>()) {}

SettingsWindow::~SettingsWindow() {
    // DestroyWindow runs WM_DESTROY and WM_NCDESTROY, which clear the test link and window_ and
    // call onClosed. The fonts are members, so they outlive the controls destroyed here.
    if (window_) DestroyWindow(window_);
}

bool SettingsWindow::Create(HINSTANCE instance, int showMode) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &SettingsWindow::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_ABGLEICH));
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);  // a second window of the process finds it registered

    // Every layout value is scaled by dpi_/96. For example, the 650 x 445 client area at 144 dpi
    // becomes 975 x 668, since MulDiv rounds 667.5 up.
    dpi_ = runtime::SystemDpi();
    const SIZE client = SettingsClientSize();
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    constexpr DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
    RECT frame{0, 0, MulDiv(client.cx, dpi_, 96), MulDiv(client.cy, dpi_, 96)};
    // Grows the client rectangle to the outer size with caption and frame, so the controls get the
    // full client area.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT origin = CenteredOrigin(size);
    // `this` travels as the create parameter; WindowProc stores it at WM_NCCREATE, so window_ is
    // already set while creation messages arrive.
    window_ = CreateWindowExW(exStyle, kClassName, kTitle, style, origin.x, origin.y, size.cx, size.cy, nullptr,
                              nullptr, instance, this);
    if (!window_) return false;
    {
        std::lock_guard lock(tests_->mutex);
        // Tests can only be started once the window exists, so their outcomes have a target from
        // here on.
        tests_->window = window_;
    }
    // The controls must exist before ShowSettings fills them and before the focus goes to the
    // server field.
    CreateControls(instance);
    ShowSettings(LoadAlarmSettings());
    ShowWindow(window_, showMode);
    SetFocus(Control(kSmtpServer));
    return true;
}

void SettingsWindow::CreateControls(HINSTANCE instance) {
    font_ = runtime::MakeFont(L"MS Sans Serif", 825, dpi_, FW_NORMAL, false);
    boldFont_ = runtime::MakeBoldCaptionFont(dpi_);
    const auto scaled = [this](int pixels) { return MulDiv(pixels, dpi_, 96); };
    for (const SettingsControlPlace& place : SettingsLayout()) {
        const KindStyle kind = StyleOf(place.kind);
        HWND control = CreateWindowExW(kind.exStyle, kind.className, place.text, kind.style, scaled(place.x),
                                       scaled(place.y), scaled(place.width), scaled(place.height), window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance, nullptr);
        // Only group captions are bold; every other control gets the normal font.
        const bool bold = place.kind == ControlKind::Group;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? boldFont_.get() : font_.get()), FALSE);
    }
    for (const wchar_t* item : kEncryptions)
        SendMessageW(Control(kEncryption), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    for (const wchar_t* item : kPushFormats)
        SendMessageW(Control(kPushFormat), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // Five characters are enough for any port up to 65535.
    SendMessageW(Control(kSmtpPort), EM_SETLIMITTEXT, 5, 0);
}

std::wstring SettingsWindow::Text(int id) const {
    HWND control = Control(id);
    // One character more than the reported length leaves room for the terminating null; the string
    // is then cut to the count actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SettingsWindow::SetText(int id, const std::wstring& text) const { SetWindowTextW(Control(id), text.c_str()); }

void SettingsWindow::ShowSettings(const AlarmSettings& settings) {
    const MailSettings& mail = settings.mail;
    SetText(kSmtpServer, mail.server);
    SetText(kSmtpPort, std::to_wstring(mail.port));
    // Remembered so that OnEncryptionChosen can tell which encryption was chosen before a change.
    lastEncryption_ = static_cast<int>(mail.encryption);
    SendMessageW(Control(kEncryption), CB_SETCURSEL, lastEncryption_, 0);
    SetText(kUserName, mail.userName);
    SetText(kPassword, mail.password);
    SetText(kSender, mail.sender);
    std::wstring recipients, addresses;
    for (const std::wstring& recipient : mail.recipients) recipients += (recipients.empty() ? L"" : L"; ") + recipient;
    SetText(kRecipients, recipients);
    // Each address ends with CRLF, the line break a multiline edit shows.
    for (const std::wstring& address : settings.push.addresses) addresses += address + L"\r\n";
    SetText(kPushAddresses, addresses);
    SendMessageW(Control(kPushFormat), CB_SETCURSEL, static_cast<WPARAM>(settings.push.format), 0);
    const auto check = [this](int id, bool on) { SendMessageW(Control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); };
    check(kAlarmOnChange, settings.channels.changes);
    check(kAlarmOnUnreachable, settings.channels.unreachable);
    check(kAlarmOnReachableAgain, settings.channels.reachableAgain);
    // Read from the actual autostart entry rather than from the stored settings.
    check(kStartWithWindows, StartsWithWindows());
    const std::wstring folder = DataFolder();
    // Without a data folder a placeholder is shown and the open-folder button is disabled.
    SetText(kReportPath, folder.empty() ? L"(kein Ordner für die Daten des Abgleichs)" : ReportPath(PageStore(folder)));
    EnableWindow(Control(kOpenFolder), !folder.empty());
}

// The fields as settings; the texts must have passed CheckTexts.
AlarmSettings SettingsWindow::SettingsShown() const {
    AlarmSettings settings;
    MailSettings& mail = settings.mail;
    // Strips spaces and tabs at both ends. An all-blank text becomes empty: the first erase
    // removes everything, and npos + 1 wraps to 0.
    const auto trimmed = [this](int id) {
        std::wstring text = Text(id);
        text.erase(0, text.find_first_not_of(L" \t"));
        text.erase(text.find_last_not_of(L" \t") + 1);
        return text;
    };
    mail.server = trimmed(kSmtpServer);
    // The fallback port is only used if the text does not parse, which CheckTexts rejects
    // beforehand.
    mail.port = check::ParsePortNumber(Core(Text(kSmtpPort))).value_or(kStartTlsPort);
    const LRESULT encryption = SendMessageW(Control(kEncryption), CB_GETCURSEL, 0, 0);
    // Either no selection (-1) or a value outside 0 to 2 is stored as StartTls.
    mail.encryption = encryption >= 0 && encryption <= 2 ? static_cast<MailEncryption>(encryption) : MailEncryption::StartTls;
    mail.userName = trimmed(kUserName);
    mail.password = Text(kPassword);  // a password's blanks are its own
    mail.sender = trimmed(kSender);
    for (const std::u16string& recipient : check::SplitMailAddresses(Core(Text(kRecipients))))
        mail.recipients.push_back(runtime::ToWideText(recipient));
    for (const std::u16string& line : check::PushAddressLines(Core(Text(kPushAddresses))))
        settings.push.addresses.push_back(runtime::ToWideText(line));
    settings.push.format = SendMessageW(Control(kPushFormat), CB_GETCURSEL, 0, 0) == 1 ? check::PushFormat::Json
                                                                                         : check::PushFormat::Text;
    const auto checked = [this](int id) { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    // The order is changes, unreachable, reachable again, the same order in which ShowSettings
    // sets the boxes.
    settings.channels = {checked(kAlarmOnChange), checked(kAlarmOnUnreachable), checked(kAlarmOnReachableAgain)};
    return settings;
}

// Shows the first problem and puts the cursor in its field; true when there is none. The mail
// test needs a server even where storing would do without one.
bool SettingsWindow::CheckTexts(bool forMailTest) {
    // Only these five texts are checked; the user name and password are stored as typed.
    const check::AlarmSettingsTexts texts{Core(Text(kSmtpServer)), Core(Text(kSmtpPort)), Core(Text(kSender)),
                                          Core(Text(kRecipients)), Core(Text(kPushAddresses))};
    const std::optional<check::InputProblem> problem = check::CheckAlarmSettingsTexts(texts, HostToAscii, forMailTest);
    if (!problem) return true;
    runtime::CurrentSeams().ShowMessage(window_, runtime::ToWideText(problem->message), kMessageTitle,
                                        MB_OK | MB_ICONWARNING);
    // The server field is the default target should a problem name none of the listed fields.
    int field = kSmtpServer;
    switch (problem->field) {
    case check::InputField::Server: field = kSmtpServer; break;
    case check::InputField::Port: field = kSmtpPort; break;
    case check::InputField::Sender: field = kSender; break;
    case check::InputField::Recipients: field = kRecipients; break;
    case check::InputField::PushAddresses: field = kPushAddresses; break;
    }
    SetFocus(Control(field));
    // Selecting all the text lets the next typing replace the faulty entry.
    SendMessageW(Control(field), EM_SETSEL, 0, -1);
    return false;
}

void SettingsWindow::Accept() {
    // On a failed check or save the window stays open, and the start with Windows is left as it
    // was.
    if (!CheckTexts(false)) return;
    if (!SaveAlarmSettings(SettingsShown())) {
        runtime::CurrentSeams().ShowMessage(window_, L"Die Einstellungen ließen sich nicht speichern.", kMessageTitle,
                                            MB_OK | MB_ICONERROR);
        return;
    }
    const bool startWithWindows = SendMessageW(Control(kStartWithWindows), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // The entry is only rewritten when the box differs from the actual state.
    if (startWithWindows != StartsWithWindows()) SetStartWithWindows(startWithWindows);
    DestroyWindow(window_);
}

// SSL/TLS proposes its own port where the port was STARTTLS's default, and back.
void SettingsWindow::OnEncryptionChosen() {
    const int chosen = static_cast<int>(SendMessageW(Control(kEncryption), CB_GETCURSEL, 0, 0));
    const std::wstring port = Text(kSmtpPort);
    const auto index = [](MailEncryption e) { return static_cast<int>(e); };
    // For example, with the port at kStartTlsPort, choosing SSL/TLS sets kTlsPort. Going back to
    // STARTTLS restores kStartTlsPort only if SSL/TLS was the previous choice and the port still
    // reads kTlsPort, so a port the user typed stays.
    if (chosen == index(MailEncryption::Tls) && port == std::to_wstring(kStartTlsPort))
        SetText(kSmtpPort, std::to_wstring(kTlsPort));
    else if (chosen == index(MailEncryption::StartTls) && lastEncryption_ == index(MailEncryption::Tls) &&
             port == std::to_wstring(kTlsPort))
        SetText(kSmtpPort, std::to_wstring(kStartTlsPort));
    // Recorded on every change, whether or not the port was touched.
    lastEncryption_ = chosen;
}

void SettingsWindow::StartMailTest() {
    if (!CheckTexts(true)) return;
    // The button stays disabled until kTestDone enables it again, so only one mail test runs at a
    // time.
    DisableKeepingFocus(kSendTestMail);
    SetText(kMailOutcome, L"Die Test-E-Mail wird gesendet …");
    // Captures a copy of the shared link, not the window object, so a late outcome never touches a
    // destroyed SettingsWindow.
    const auto finish = [link = tests_](std::wstring outcome) { PostOutcome(*link, kMailOutcome, std::move(outcome)); };
    RunOnThread(
        [send = sendTestMail_, mail = SettingsShown().mail, finish] {
            std::wstring outcome;
            try {
                outcome = send(mail);
            } catch (...) {
                outcome = L"Die Test-E-Mail ließ sich nicht senden (unerwarteter Fehler).";
            }
            finish(outcome);
        },
        [&] { finish(L"Kein Thread für den Versand frei."); });
}

void SettingsWindow::StartPushTest() {
    // Storing's rules are used here because a push test needs no mail server.
    if (!CheckTexts(false)) return;
    const PushSettings push = SettingsShown().push;
    // An empty list is answered at once without a thread, and the button stays enabled.
    if (push.addresses.empty()) {
        SetText(kPushOutcome, L"Bitte zuerst mindestens eine Push-Adresse eintragen.");
        return;
    }
    DisableKeepingFocus(kSendTestPush);
    SetText(kPushOutcome, L"Die Testnachricht wird gesendet …");
    const auto finish = [link = tests_](std::wstring outcome) { PostOutcome(*link, kPushOutcome, std::move(outcome)); };
    RunOnThread(
        [push, finish] {
            // The proxy as page fetches take it: Orvelle's stored one, else the system's settings.
            const ProxySetting proxy = HttpProxyOf(ReadOrvelleSettings().connection);
            const check::PushRequest request = check::ComposePush(push.format, Core(kTestTitle), Core(kTestText));
            std::wstring outcome;
            for (const std::wstring& address : push.addresses)
                outcome += (outcome.empty() ? L"" : L"\r\n") + address + L": " + SendPush(address, request, proxy).text;
            finish(outcome);
        },
        [&] { finish(L"Kein Thread für den Versand frei."); });
}

// A disabled control loses the focus to nobody, and the keyboard (Escape, Enter, Tab) would then
// reach no control of the window: the focus moves on to the next one first.
void SettingsWindow::DisableKeepingFocus(int id) {
    HWND control = Control(id);
    // The focus only moves if the button being disabled holds it.
    if (GetFocus() == control) SetFocus(GetNextDlgTabItem(window_, control, FALSE));
    EnableWindow(control, FALSE);
}

void SettingsWindow::OpenReportFolder() {
    const std::wstring folder = DataFolder();
    // Does nothing when there is no data folder; the button is disabled then as well.
    if (!folder.empty()) runtime::CurrentSeams().OpenWithShell(window_, L"open", folder, SW_SHOWNORMAL);
}

void SettingsWindow::OnCommand(int id, int code) {
    switch (id) {
    case IDOK: Accept(); break;
    case IDCANCEL: DestroyWindow(window_); break;
    case kEncryption:
        // Only a new selection counts; the combo box's other notifications are ignored.
        if (code == CBN_SELCHANGE) OnEncryptionChosen();
        break;
    case kSendTestMail: StartMailTest(); break;
    case kSendTestPush: StartPushTest(); break;
    case kOpenFolder: OpenReportFolder(); break;
    default: break;
    }
}

LRESULT SettingsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case DM_GETDEFID: return MAKELRESULT(IDOK, DC_HASDEFID);  // Enter means OK (IsDialogMessage asks)
    case kTestDone: {
        // Takes ownership of the string that PostOutcome allocated.
        std::unique_ptr<std::wstring> outcome(reinterpret_cast<std::wstring*>(lParam));
        SetText(static_cast<int>(wParam), *outcome);
        // The mail box's outcome re-enables the mail button; any other box's outcome re-enables
        // the push button.
        EnableWindow(Control(wParam == kMailOutcome ? kSendTestMail : kSendTestPush), TRUE);
        return 0;
    }
    // The close box behaves like Abbrechen: nothing is stored.
    case WM_CLOSE: DestroyWindow(window_); return 0;
    case WM_DESTROY: {
        // From here on, outcomes that test threads deliver are dropped.
        std::lock_guard lock(tests_->mutex);
        tests_->window = nullptr;
        return 0;
    }
    case WM_NCDESTROY: {
        // Cleared first, so Handle() returns null: the message loop stops passing messages to
        // IsDialogMessageW, and the destructor does not destroy the window a second time.
        const HWND closing = std::exchange(window_, nullptr);
        const LRESULT result = DefWindowProcW(closing, message, wParam, lParam);
        // Called last, once the window is fully gone; RunSettingsWindow posts the quit message
        // here.
        if (onClosed) onClosed();
        return result;
    }
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Static entry point for Windows; it forwards each message to the SettingsWindow object stored
// with the window.
LRESULT CALLBACK SettingsWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<SettingsWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages that arrive before WM_NCCREATE find no pointer and go straight to DefWindowProcW.
    auto* self = reinterpret_cast<SettingsWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // The pointer is cleared before the last message is handled, so nothing that arrives
    // afterwards reaches the object.
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (...) {
        return 0;  // nothing thrown may cross into Windows
    }
}

}  // namespace orvelle::abgleich
