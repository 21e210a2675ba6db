#include "abgleich/settings_window_layout.h"

namespace orvelle::abgleich {
namespace {

using K = ControlKind;

// Two columns, so that the window fits a screen of 1280 x 720 pixels at 96 dpi (1920 x 1080 at
// 150 %): e-mail at the left, push and the choice of alarms at the right, the general settings
// and the buttons across the bottom. In each group the labels stand left of their fields.
constexpr int kMailLabel = 20;
constexpr int kMailLabelWidth = 92;
constexpr int kMailField = 114;
constexpr int kMailFieldWidth = 256;
constexpr int kPushLabel = 400;
constexpr int kPushLabelWidth = 60;
constexpr int kPushField = 462;
constexpr int kPushFieldWidth = 288;

constexpr SettingsControlPlace kLayout[] = {
    {K::Group, kNoId, L"E-Mail", 10, 6, 370, 302},
    {K::Label, kNoId, L"SMTP-&Server:", kMailLabel, 29, kMailLabelWidth, 16},
    {K::Edit, kSmtpServer, L"", kMailField, 26, kMailFieldWidth, 21},
    {K::Label, kNoId, L"&Port:", kMailLabel, 56, kMailLabelWidth, 16},
    {K::Edit, kSmtpPort, L"", kMailField, 53, 56, 21},
    {K::Label, kNoId, L"&Verschlüsselung:", 178, 56, 86, 16},
    {K::DropDown, kEncryption, L"", 266, 53, 104, 120},
    {K::Label, kNoId, L"&Benutzername:", kMailLabel, 83, kMailLabelWidth, 16},
    {K::Edit, kUserName, L"", kMailField, 80, kMailFieldWidth, 21},
    {K::Label, kNoId, L"Pass&wort:", kMailLabel, 110, kMailLabelWidth, 16},
    {K::PasswordEdit, kPassword, L"", kMailField, 107, kMailFieldWidth, 21},
    {K::Label, kNoId, L"&Absender:", kMailLabel, 137, kMailLabelWidth, 16},
    {K::Edit, kSender, L"", kMailField, 134, kMailFieldWidth, 21},
    {K::Label, kNoId, L"&Empfänger:", kMailLabel, 164, kMailLabelWidth, 16},
    {K::Edit, kRecipients, L"", kMailField, 161, kMailFieldWidth, 21},
    {K::Hint, kNoId, L"mehrere Empfänger durch Komma oder Semikolon trennen", kMailField, 186, kMailFieldWidth, 28},
    {K::Button, kSendTestMail, L"Test-E-&Mail senden", kMailField, 216, 140, 25},
    {K::OutcomeBox, kMailOutcome, L"", kMailField, 247, kMailFieldWidth, 54},

    {K::Group, kNoId, L"Push", 390, 6, 370, 232},
    {K::Label, kNoId, L"A&dressen:", kPushLabel, 29, kPushLabelWidth, 16},
    {K::LinesEdit, kPushAddresses, L"", kPushField, 26, kPushFieldWidth, 54},
    {K::Hint, kNoId, L"eine http- oder https-Adresse je Zeile; jeder Alarm geht als HTTP-POST an jede", kPushField, 83,
     kPushFieldWidth, 28},
    {K::Label, kNoId, L"&Format:", kPushLabel, 117, kPushLabelWidth, 16},
    {K::DropDown, kPushFormat, L"", kPushField, 114, kPushFieldWidth, 80},
    {K::Button, kSendTestPush, L"Test &senden", kPushField, 144, 140, 25},
    {K::OutcomeBox, kPushOutcome, L"", kPushField, 175, kPushFieldWidth, 56},

    {K::Group, kNoId, L"Per E-Mail und Push senden", 390, 244, 370, 64},
    {K::CheckBox, kAlarmOnChange, L"Ä&nderungen (ab der Schwelle des Eintrags)", kPushLabel, 262, 340, 20},
    {K::CheckBox, kAlarmOnUnreachable, L"nicht er&reichbar", kPushLabel, 283, 130, 20},
    {K::CheckBox, kAlarmOnReachableAgain, L"wieder erreic&hbar", 540, 283, 150, 20},

    {K::Group, kNoId, L"Allgemein", 10, 314, 750, 54},
    {K::CheckBox, kStartWithWindows, L"Mit W&indows starten", kMailLabel, 336, 150, 20},
    {K::Label, kNoId, L"Bericht:", 180, 339, 50, 16},
    {K::ReadOnlyEdit, kReportPath, L"", 232, 336, 400, 21},
    {K::Button, kOpenFolder, L"&Ordner öffnen", 640, 334, 110, 25},

    {K::DefaultButton, IDOK, L"OK", 580, 378, 86, 25},
    {K::Button, IDCANCEL, L"Abbrechen", 674, 378, 86, 25},
};

}  // namespace

std::span<const SettingsControlPlace> SettingsLayout() { return kLayout; }

SIZE SettingsClientSize() { return {770, 413}; }

}  // namespace orvelle::abgleich
