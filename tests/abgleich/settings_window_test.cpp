// The companion's settings window, in process: what it stores, what it shows after a restart,
// what it refuses, and that the password never reaches the registry in the clear.
#include "abgleich/alarm_settings.h"
#include "abgleich/autostart_entry.h"
#include "abgleich/settings_window.h"
#include "abgleich/settings_window_layout.h"
#include "message_pump.h"
#include "recording_seams.h"
#include "saved_registry_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace orvelle::abgleich {
namespace {

// The per-user Run key. The first test passes it, with the value name, to SavedRegistryValue,
// alongside its own SetStartWithWindows calls.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The secret holds a non-ASCII letter, so its UTF-16 and UTF-8 bytes differ. Its ASCII start
// "Gehe1m" is what the UTF-8 search looks for.
constexpr wchar_t kSecret[] = L"Gehe1m!pässwort";

class SettingsWindowTest : public ::testing::Test {
protected:
    // Deleting the whole key before and after each test means every test starts with nothing
    // stored. The refusal test relies on this when it expects the key to be missing.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, AlarmSettingsKeyPath().c_str()); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, AlarmSettingsKeyPath().c_str()); }

    // Reads at most 1023 characters. The zeroed buffer makes a failed read come back as an empty
    // string.
    static std::wstring Text(const SettingsWindow& window, int id) {
        wchar_t buffer[1024] = {};
        GetDlgItemTextW(window.Handle(), id, buffer, 1024);
        return buffer;
    }
    static void Type(const SettingsWindow& window, int id, const std::wstring& text) {
        SetDlgItemTextW(window.Handle(), id, text.c_str());
    }
    // Sends the BN_CLICKED that a real click would, with the button's handle as lParam. It then
    // pumps messages so that posted work, such as closing the window, has run before the checks.
    static void Press(const SettingsWindow& window, int id) {
        SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window.Handle(), id)));
        testing::PumpMessages();
    }
    // CB_SETCURSEL by itself sends no CBN_SELCHANGE, so the notification is sent here to make the
    // window react as it would to a user's choice.
    static void Choose(const SettingsWindow& window, int id, int item) {
        HWND box = GetDlgItem(window.Handle(), id);
        SendMessageW(box, CB_SETCURSEL, item, 0);
        SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    }
    static bool Checked(const SettingsWindow& window, int id) {
        return IsDlgButtonChecked(window.Handle(), id) == BST_CHECKED;
    }
    // Every byte of every value of the companion's key, as a hive export would hold them.
    static std::string KeyBytes() {
        HKEY key = nullptr;
        std::string all;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, AlarmSettingsKeyPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return all;
        for (DWORD index = 0;; ++index) {
            wchar_t name[256];
            DWORD nameLength = 256, type = 0, bytes = 0;
            // With a null data pointer the call only reports the value's type and its size in
            // bytes. The loop ends at the first failure, which is past the last value. nameLength
            // is in/out, so it is declared inside the loop and reset to 256 on each pass.
            if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) break;
            std::string data(bytes, '\0');
            RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &bytes);
            all += data;
        }
        RegCloseKey(key);
        return all;
    }

    testing::RecordingSeams seams;
};

TEST_F(SettingsWindowTest, FieldsSurviveASaveAndARestart) {
    // Passed the Run key and the value name. SetStartWithWindows(false) then gives the autostart
    // check box a known starting state.
    testing::SavedRegistryValue run(kRunKey, L"Orvelle-Abgleich");
    SetStartWithWindows(false);
    {
        SettingsWindow window;
        ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), SW_HIDE));
        // The defaults: STARTTLS on 587, every alarm sent.
        EXPECT_EQ(Text(window, kSmtpPort), L"587");
        // Index 1 of the encryption list is the STARTTLS default named above.
        EXPECT_EQ(SendDlgItemMessageW(window.Handle(), kEncryption, CB_GETCURSEL, 0, 0), 1);
        EXPECT_TRUE(Checked(window, kAlarmOnChange) && Checked(window, kAlarmOnUnreachable) &&
                    Checked(window, kAlarmOnReachableAgain));
        const std::wstring report = Text(window, kReportPath);
        EXPECT_NE(report.find(L"\\Abgleich\\bericht.htm"), std::wstring::npos) << report;
        Press(window, kOpenFolder);
        ASSERT_EQ(seams.shellOpens.size(), 1u);
        // The shell is asked to open the folder, so appending the file name must rebuild the
        // report path exactly.
        EXPECT_EQ(seams.shellOpens[0].target + L"\\bericht.htm", report) << "the report's folder opens";

        // The surrounding spaces must be gone in the stored server name.
        Type(window, kSmtpServer, L" mail.example.org ");
        Choose(window, kEncryption, 2);  // SSL/TLS proposes its port while the default stood
        EXPECT_EQ(Text(window, kSmtpPort), L"465");
        Type(window, kUserName, L"jörg");
        Type(window, kPassword, kSecret);
        Type(window, kSender, L"orvelle@example.org");
        // Comma and semicolon both separate recipients. The three come back stored separately and
        // are shown again joined by "; ".
        Type(window, kRecipients, L"a@example.org, b@example.org;c@example.org");
        // The blank line and the spaces around the second address are dropped. Two addresses are
        // stored, each shown later on its own line ending in CRLF.
        Type(window, kPushAddresses, L"https://push.example/alarme\r\n\r\n  http://127.0.0.1:8099/hook \r\n");
        Choose(window, kPushFormat, 1);
        CheckDlgButton(window.Handle(), kAlarmOnUnreachable, BST_UNCHECKED);
        CheckDlgButton(window.Handle(), kStartWithWindows, BST_CHECKED);
        Press(window, IDOK);
        EXPECT_EQ(window.Handle(), nullptr) << "OK closes the window";
    }
    // No recorded message means every field passed the checks on OK.
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_TRUE(StartsWithWindows());

    AlarmSettings expected;
    expected.mail = {L"mail.example.org", 465, MailEncryption::Tls, L"jörg", kSecret, L"orvelle@example.org",
                     {L"a@example.org", L"b@example.org", L"c@example.org"}};
    expected.push = {{L"https://push.example/alarme", L"http://127.0.0.1:8099/hook"}, check::PushFormat::Json};
    // The channels are in check-box order: on change, unreachable, reachable again. Only the
    // second was unchecked.
    expected.channels = {true, false, true};
    EXPECT_TRUE(LoadAlarmSettings() == expected);

    // The password is in no value in the clear, neither as UTF-16 nor as UTF-8.
    const std::string bytes = KeyBytes();
    const std::wstring wide = kSecret;
    const std::string utf16(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
    EXPECT_EQ(bytes.find(utf16), std::string::npos);
    EXPECT_EQ(bytes.find("Gehe1m"), std::string::npos);
    DWORD type = 0;
    // With null data the call only checks that the password value exists and reports its type,
    // which must be binary, not text.
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, AlarmSettingsKeyPath().c_str(), L"SmtpPassword", RRF_RT_ANY, &type,
                           nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));

    // A fresh window reads everything back from the registry, as it would after a restart.
    SettingsWindow again;
    ASSERT_TRUE(again.Create(GetModuleHandleW(nullptr), SW_HIDE));
    EXPECT_EQ(Text(again, kSmtpServer), L"mail.example.org");
    EXPECT_EQ(Text(again, kSmtpPort), L"465");
    EXPECT_EQ(Text(again, kPassword), kSecret);
    EXPECT_EQ(Text(again, kRecipients), L"a@example.org; b@example.org; c@example.org");
    EXPECT_EQ(Text(again, kPushAddresses), L"https://push.example/alarme\r\nhttp://127.0.0.1:8099/hook\r\n");
    EXPECT_EQ(SendDlgItemMessageW(again.Handle(), kPushFormat, CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(Checked(again, kAlarmOnUnreachable));
    EXPECT_TRUE(Checked(again, kStartWithWindows));
    // Abbrechen stores nothing.
    Type(again, kSmtpServer, L"other.example.org");
    Press(again, IDCANCEL);
    EXPECT_EQ(LoadAlarmSettings().mail.server, L"mail.example.org");
    // Clears the autostart entry this test switched on.
    SetStartWithWindows(false);
}

TEST_F(SettingsWindowTest, ABadFieldIsRefusedWithItsMessageAndNothingStored) {
    struct Case {
        int field;
        std::wstring text;
        std::wstring message;
    } cases[] = {
        {kSmtpPort, L"70000", L"Der Port muss eine ganze Zahl von 1 bis 65535 sein."},
        {kSmtpPort, L"0", L"Der Port muss eine ganze Zahl von 1 bis 65535 sein."},
        {kRecipients, L"a@example.org b@example.org", L"Der Empfänger „a@example.org b@example.org“ ist keine gültige E-Mail-Adresse. Mehrere Empfänger bitte durch Komma oder Semikolon trennen."},
        {kPushAddresses, L"https://ok.example/\r\nftp://push.example/",
         L"Die Push-Adresse „ftp://push.example/“ ist nicht verwendbar: nur Adressen mit http:// oder https:// sind möglich."},
    };
    // Each case gets a fresh window and an emptied message record, so exactly one message belongs
    // to that case.
    for (const Case& c : cases) {
        seams.messages.clear();
        SettingsWindow window;
        // Shown: only a window that can be active takes the focus.
        ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), SW_SHOWNORMAL));
        // Filling server, sender and recipient validly makes the case's field the only one at
        // fault. For the recipient case, the next Type overwrites the valid recipient.
        Type(window, kSmtpServer, L"mail.example.org");
        Type(window, kSender, L"orvelle@example.org");
        Type(window, kRecipients, L"a@example.org");
        Type(window, c.field, c.text);
        Press(window, IDOK);
        ASSERT_EQ(seams.messages.size(), 1u) << c.text;
        EXPECT_EQ(seams.messages[0].text, c.message);
        EXPECT_NE(window.Handle(), nullptr) << "the window stays open for the mend";
        // After the refusal the focus is on the faulty field, ready to be mended.
        EXPECT_EQ(GetFocus(), GetDlgItem(window.Handle(), c.field));
        HKEY key = nullptr;
        // Because SetUp removed the key and no case stores anything, the key must still be
        // missing.
        EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, AlarmSettingsKeyPath().c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    }
}

TEST_F(SettingsWindowTest, DamagedValuesReadAsTheirDefaults) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, AlarmSettingsKeyPath().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const auto set = [key](const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
        RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes);
    };
    // 7 is outside every enum, 2 is not a valid flag, and 0 is not a valid port.
    const DWORD outOfRange = 7, zeroPort = 0, two = 2;
    const BYTE garbage[] = {1, 2, 3, 4, 5};
    const wchar_t text[] = L"abc";
    set(L"SmtpPort", REG_SZ, text, sizeof(text));
    set(L"SmtpEncryption", REG_DWORD, &outOfRange, sizeof(DWORD));
    set(L"SmtpPassword", REG_BINARY, garbage, sizeof(garbage));
    set(L"SmtpServer", REG_DWORD, &two, sizeof(DWORD));
    set(L"PushAddresses", REG_SZ, text, sizeof(text));
    set(L"PushFormat", REG_DWORD, &outOfRange, sizeof(DWORD));
    set(L"AlarmOnChange", REG_DWORD, &two, sizeof(DWORD));
    set(L"AlarmOnUnreachable", REG_BINARY, garbage, 1);
    // These characters have no terminating null, neither for the string nor for the list.
    const wchar_t unterminated[] = {L'h', L't', L't', L'p', L':', L'/', L'/', L'a', L'.', L'e', L'x'};
    set(L"MailTo", REG_MULTI_SZ, unterminated, sizeof(unterminated));
    RegCloseKey(key);
    // The whole settings struct must equal a default-constructed one.
    EXPECT_TRUE(LoadAlarmSettings() == AlarmSettings{});

    // The key still holds the first round's values. Only the two written next change.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, AlarmSettingsKeyPath().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    set(L"SmtpPort", REG_DWORD, &zeroPort, sizeof(DWORD));
    set(L"PushAddresses", REG_MULTI_SZ, unterminated, sizeof(unterminated));
    RegCloseKey(key);
    const AlarmSettings read = LoadAlarmSettings();
    // A stored port of 0 reads back as the STARTTLS port.
    EXPECT_EQ(read.mail.port, kStartTlsPort);
    EXPECT_EQ(read.push.addresses, std::vector<std::wstring>{L"http://a.ex"}) << "an unterminated last string still counts";
}

TEST_F(SettingsWindowTest, TheMailTestSendsTheFieldsThroughTheWiredFunction) {
    MailSettings seen;
    SettingsWindow window([&seen](const MailSettings& mail) {
        seen = mail;
        return std::wstring(L"Test-E-Mail an 1 Empfänger gesendet.");
    });
    ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), SW_HIDE));
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window.Handle(), kSendTestMail)));
    Press(window, kSendTestMail);
    // Without a server the window shows a message instead of testing.
    ASSERT_EQ(seams.messages.size(), 1u) << "no server, no test";
    EXPECT_EQ(seams.messages[0].text, L"Bitte den SMTP-Server angeben, über den die E-Mails gehen.");
    Type(window, kSmtpServer, L"mail.example.org");
    Type(window, kSender, L"orvelle@example.org");
    Type(window, kRecipients, L"a@example.org");
    Type(window, kPassword, L"pw");
    Press(window, kSendTestMail);
    // The outcome may arrive later, so the test polls up to 200 times at 10 ms, about two seconds,
    // pumping messages between checks.
    for (int i = 0; i < 200 && Text(window, kMailOutcome) != L"Test-E-Mail an 1 Empfänger gesendet."; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        testing::PumpMessages();
    }
    EXPECT_EQ(Text(window, kMailOutcome), L"Test-E-Mail an 1 Empfänger gesendet.");
    EXPECT_EQ(seen.server, L"mail.example.org");
    EXPECT_EQ(seen.password, L"pw");
    EXPECT_EQ(seen.recipients, std::vector<std::wstring>{L"a@example.org"});
    // Once the test has finished, the button is enabled again for another try.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window.Handle(), kSendTestMail)));
}

}  // namespace
}  // namespace orvelle::abgleich
