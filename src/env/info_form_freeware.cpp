/*
 * Builds the About dialog on the form base: a static control layout, the texts it shows and sends,
 * and the click handlers. OnControlsCreated gives the window a plain caption and its client size.
 * Form_Load places the dialog and sets the full caption and label text. OnCommand turns control
 * notifications into Image1_Click or Btn_Click. The static text builders need no window.
 */
#include "env/info_form_freeware.h"

#include "env/shell_open.h"
#include "env/text_format.h"
#include "env/version_text.h"
#include "product.h"
#include "resource.h"
#include "runtime/center_on_screen.h"
#include "runtime/seams.h"

#include <algorithm>
#include <cwctype>

namespace orvelle::env {
namespace {

using runtime::ControlKind;
using runtime::ControlLayout;
using runtime::FontKind;

// The client size is in twips, as every position in Layout is.
constexpr int kClientWidth = 9390;
constexpr int kClientHeight = 6360;
constexpr wchar_t kCR[] = L"\r";

// What follows the product line in the dialog's text: our notice as the maker.
std::wstring MakerNotice() {
    return std::wstring(L"Freeware von ") + product::kMaker + L"." + kCR +
           L"Sie dürfen dieses Programm kostenlos nutzen und unverändert weitergeben." + kCR + kCR +
           L"Fragen, Anregungen und Fehlerberichte senden Sie bitte an " + product::kSupportMail +
           L"." + kCR + L"Neue Versionen finden Sie unter " + product::kMakerHost + L".";
}

}  // namespace

DWORD InfoFormFreeware::WindowStyle() const {
    // Fixed dialog border with a close box only.
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
}

const std::vector<ControlLayout>& InfoFormFreeware::Layout() const {
    // The layout is built once on first use. The buttons use ids Btn(0), Btn(1) and Btn(3), which
    // match the cases Btn_Click handles.
    static const std::vector<ControlLayout> layout = {
        {kImage1, ControlKind::Picture, 0, 90, 120, 915, 6135, nullptr, -1, FontKind::Default, 0,
         L"Klicken Sie hier, um noch mehr interessante Tamsel-Programme kennenzulernen ...",
         IDB_ABOUT_STRIP},
        {kLabel0, ControlKind::Label, 0, 1140, 120, 8115, 5415, L"Label1", -1,
         FontKind::LabelArial},
        {kLine1, ControlKind::Label, 0, 1140, 5580, 8160, 30, nullptr, -1, FontKind::Default,
         SS_ETCHEDHORZ},
        {Btn(1), ControlKind::WrappedButton, 0, 1140, 5700, 2655, 555,
         L"Auf Tamsel nach neuer &Version dieser Software suchen", 0},
        {Btn(0), ControlKind::WrappedButton, 0, 6480, 5700, 1575, 555,
         L"&E-Mail an Tamsel schreiben", 1},
        {Btn(3), ControlKind::WrappedButton, 0, 8190, 5700, 1125, 555, L"&Fenster schliessen", 2},
    };
    return layout;
}

// A zero-sized popup of the system STATIC class without WS_VISIBLE, so it never appears and only
// serves as owner.
HiddenOwnerWindow::HiddenOwnerWindow()
    : ownerWindow_(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr)) {}

HWND InfoFormFreeware::OwnerWindow() const {
    // Not owned by the main window, and no taskbar button of its own: a hidden top-level window
    // owns it.
    return ownerWindow_.get();
}

void InfoFormFreeware::OnControlsCreated() {
    // A plain caption until Form_Load sets the full one.
    SetWindowTextW(Handle(), L"Info");
    SetClientSizeTwips(kClientWidth, kClientHeight);
}

std::wstring InfoFormFreeware::CaptionText() {
    return std::wstring(L"Info über ") + product::kName;
}

std::wstring InfoFormFreeware::LabelText() {
    return std::wstring(product::kName) + VersionText(kVersionShort) + L" \u2013 " +
           product::kDescription + kCR + kCR + MakerNotice();
}

std::wstring InfoFormFreeware::MailAddress() {
    // The subject names the product, the short version and the Windows version, so a mail says
    // which build and system it comes from.
    return std::wstring(L"mailto:") + product::kSupportMail + L"?subject=" + L"Ihre Software " +
           product::kName + VersionText(kVersionShort) + L" unter Windows " +
           WindowsVersionText();
}

std::wstring InfoFormFreeware::UpdateQuery() {
    std::wstring query =
        FormatText(std::wstring(product::kMakerHost) + L"/?find_update&app=%1&ver=%2&win=%3",
                   {product::kName, VersionText(kVersionPlain), WindowsVersionText()});
    // The whole address is lowercased, host and filled-in values alike, so the product name also
    // travels in lower case.
    std::transform(query.begin(), query.end(), query.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return query;
}

void InfoFormFreeware::Form_Load() {
    const SIZE screen = runtime::CurrentSeams().ScreenSizePixels();
    // On a screen of 640 by 480 pixels or less the dialog is pinned to the top-left corner instead
    // of being centred.
    if (screen.cy <= 480 || screen.cx <= 640) {
        SetTopTwips(0);
        SetLeftTwips(0);
    } else {
        runtime::CenterOnScreen(*this);
    }
    SetWindowTextW(Handle(), CaptionText().c_str());
    SetWindowTextW(Control(kLabel0), LabelText().c_str());
}

void InfoFormFreeware::Btn_Click(int index) {
    switch (index) {
    // Index 0 writes mail, 1 asks for an update and 3 closes the dialog; any other index, 2 among
    // them, does nothing.
    case 0: ShellOpen(MailAddress(), 0); break;
    case 1: ShellOpen(UpdateQuery(), 0); break;
    case 3: Unload(runtime::kUnloadByCode); break;
    default: break;
    }
}

void InfoFormFreeware::Image1_Click() { OpenMakerSite(); }

void InfoFormFreeware::OnCommand(int id, int code) {
    if (id == kImage1 && code == STN_CLICKED) {
        Image1_Click();
    } else if (id >= Btn(0) && id <= Btn(9) && code == BN_CLICKED) {
        Btn_Click(id - Btn(0));
    }
}

}  // namespace orvelle::env
