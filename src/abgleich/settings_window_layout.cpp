#include "abgleich/settings_window_layout.h"

namespace orvelle::abgleich {
namespace {

using K = ControlKind;

// Two columns 310 wide, so that the window fits the work area of a 1024 x 768 screen at 150 %
// (975 x 668 pixels of client area): e-mail at the left, push and the choice of alarms at the
// right, the general settings and the buttons across the bottom. The mail fields have their
// labels at their left; the push fields theirs above them, so that the push format's longer
// choice shows whole. The outcome boxes span their group, for the longer answers of a server.
constexpr int kMailLabel = 20;
constexpr int kMailLabelWidth = 88;
constexpr int kMailField = 112;
constexpr int kMailFieldWidth = 198;
constexpr int kPush = 340;
constexpr int kPushWidth = 290;

constexpr SettingsControlPlace kLayout[] = {
    {K::Group, kNoId, L"E-Mail", 10, 6, 310, 334},
    {K::Label, kNoId, L"SMTP-&Server:", kMailLabel, 29, kMailLabelWidth, 16},
    {K::Edit, kSmtpServer, L"", kMailField, 26, kMailFieldWidth, 21},
    {K::Label, kNoId, L"&Port:", kMailLabel, 56, kMailLabelWidth, 16},
    {K::Edit, kSmtpPort, L"", kMailField, 53, 56, 21},
    {K::Label, kNoId, L"&Verschlüsselung:", kMailLabel, 83, kMailLabelWidth, 16},
    {K::DropDown, kEncryption, L"", kMailField, 80, 104, 120},
    {K::Label, kNoId, L"&Benutzername:", kMailLabel, 110, kMailLabelWidth, 16},
    {K::Edit, kUserName, L"", kMailField, 107, kMailFieldWidth, 21},
    {K::Label, kNoId, L"Pass&wort:", kMailLabel, 137, kMailLabelWidth, 16},
    {K::PasswordEdit, kPassword, L"", kMailField, 134, kMailFieldWidth, 21},
    {K::Label, kNoId, L"&Absender:", kMailLabel, 164, kMailLabelWidth, 16},
    {K::Edit, kSender, L"", kMailField, 161, kMailFieldWidth, 21},
    {K::Label, kNoId, L"&Empfänger:", kMailLabel, 191, kMailLabelWidth, 16},
    {K::Edit, kRecipients, L"", kMailField, 188, kMailFieldWidth, 21},
    {K::Hint, kNoId, L"mehrere Empfänger durch Komma oder Semikolon trennen", kMailField, 213, kMailFieldWidth, 28},
    {K::Button, kSendTestMail, L"Test-E-&Mail senden", kMailField, 243, 140, 25},
    {K::OutcomeBox, kMailOutcome, L"", kMailLabel, 274, 290, 58},

    {K::Group, kNoId, L"Push", 330, 6, 310, 262},
    {K::Label, kNoId, L"A&dressen:", kPush, 26, kPushWidth, 16},
    {K::LinesEdit, kPushAddresses, L"", kPush, 42, kPushWidth, 54},
    {K::Hint, kNoId, L"eine http- oder https-Adresse je Zeile; jeder Alarm geht als HTTP-POST an jede", kPush, 99,
     kPushWidth, 28},
    {K::Label, kNoId, L"&Format:", kPush, 131, kPushWidth, 16},
    {K::DropDown, kPushFormat, L"", kPush, 147, kPushWidth, 80},
    {K::Button, kSendTestPush, L"Test &senden", kPush, 176, 140, 25},
    {K::OutcomeBox, kPushOutcome, L"", kPush, 207, kPushWidth, 58},

    {K::Group, kNoId, L"Per E-Mail und Push senden", 330, 274, 310, 66},
    {K::CheckBox, kAlarmOnChange, L"Ä&nderungen (ab der Schwelle des Eintrags)", kPush, 292, kPushWidth, 20},
    {K::CheckBox, kAlarmOnUnreachable, L"nicht er&reichbar", kPush, 313, 130, 20},
    {K::CheckBox, kAlarmOnReachableAgain, L"wieder erreic&hbar", 480, 313, 150, 20},

    {K::Group, kNoId, L"Allgemein", 10, 346, 630, 54},
    {K::CheckBox, kStartWithWindows, L"Mit W&indows starten", kMailLabel, 368, 128, 20},
    {K::Label, kNoId, L"Bericht:", 156, 371, 44, 16},
    {K::ReadOnlyEdit, kReportPath, L"", 202, 368, 324, 21},
    {K::Button, kOpenFolder, L"&Ordner öffnen", 532, 366, 98, 25},

    {K::DefaultButton, IDOK, L"OK", 460, 410, 86, 25},
    {K::Button, IDCANCEL, L"Abbrechen", 554, 410, 86, 25},
};

}  // namespace

std::span<const SettingsControlPlace> SettingsLayout() { return kLayout; }

SIZE SettingsClientSize() { return {650, 445}; }

}  // namespace orvelle::abgleich
