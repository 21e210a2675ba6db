/*
 * Tests loading and saving of the proxy and login fields through real edit controls in a hidden
 * window. The fixture wires six edits into ConnectionFields, removes the settings key and sets
 * StartupComplete to true. LoadConnectionFields fills the fields from stored values. Each
 * *_Validate call stores one field under its kind and index: ProxyName and ProxyPort use rows 0
 * and 1, while LoginName and LoginPW use index 2. Nothing is stored while StartupComplete is false
 * or when the index has no field. Ports are corrected in the field as well, names are trimmed only
 * when stored, and passwords are stored scrambled.
 */
#include "settings/connection_settings.h"

#include "recording_seams.h"
#include "startup_complete.h"
#include "runtime/window_text.h"
#include "settings/scrambler.h"
#include "settings/settings_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace orvelle::settings {
namespace {

// Default passed to GetValue, so a test can tell an absent value from a stored empty one.
constexpr wchar_t kAbsent[] = L"<absent>";

// The six fields as real edit controls in a hidden window; the settings key is removed before
// and after each test, and start-up counts as done unless a test says otherwise.
class ConnectionSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts without stored settings; TearDown removes them again.
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath().c_str());
        window_ = CreateWindowExW(0, L"STATIC", L"options", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        for (int row = 0; row < 2; ++row) {
            // Rows 0 and 1 each get a host field and a port field, matching the ProxyName0/1 and
            // ProxyPort0/1 values.
            fields_.ProxyNameTB[row] = Edit(0);
            fields_.ProxyPortTB[row] = Edit(0);
        }
        fields_.LoginNameTB = Edit(0);
        fields_.LoginPasswortTB = Edit(ES_PASSWORD);
        // values_ is declared before fields_, so it outlives the pointer held here.
        fields_.values = &values_;
        startupWas_ = StartupComplete;
        // StartupComplete is a global; its old value is saved and restored in TearDown, so other
        // tests see it unchanged.
        StartupComplete = true;
    }
    void TearDown() override {
        StartupComplete = startupWas_;
        DestroyWindow(window_);
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath().c_str());
    }

    HWND Edit(DWORD style) {
        // The initial text "design time" shows whether loading really replaces what the field
        // held.
        return CreateWindowExW(0, L"EDIT", L"design time", WS_CHILD | ES_AUTOHSCROLL | style, 0, 0,
                               100, 20, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    static std::wstring Stored(const wchar_t* key) { return GetValue(key, kAbsent); }

    testing::RecordingSeams seams;
    core::ConnectionSettings values_;
    ConnectionFields fields_;
    HWND window_ = nullptr;
    bool startupWas_ = false;
};

TEST_F(ConnectionSettingsTest, FirstRunShowsEmptyFieldsAndZeroPorts) {
    LoadConnectionFields(fields_);
    for (int row = 0; row < 2; ++row) {
        // An absent name loads as empty and an absent port as "0"; neither load stores anything.
        EXPECT_EQ(runtime::WindowText(fields_.ProxyNameTB[row]), L"") << row;
        EXPECT_EQ(runtime::WindowText(fields_.ProxyPortTB[row]), L"0") << row;
    }
    EXPECT_EQ(runtime::WindowText(fields_.LoginNameTB), L"");
    EXPECT_EQ(runtime::WindowText(fields_.LoginPasswortTB), L"");
    EXPECT_EQ(Stored(L"ProxyPort0"), kAbsent) << "loading stores nothing";
}

TEST_F(ConnectionSettingsTest, LoadShowsStoredValues) {
    SaveValue(L"ProxyName0", L"http.proxy.example");
    SaveValue(L"ProxyPort0", L"3128");
    SaveValue(L"ProxyName1", L"ftp.proxy.example");
    SaveValue(L"ProxyPort1", L"kein Port");
    SaveValue(L"LoginName2", L"M\u00fcller");
    SaveValue(L"LoginPW2", ScrambleText(L" Geheim \u20ac "));
    LoadConnectionFields(fields_);
    EXPECT_EQ(runtime::WindowText(fields_.ProxyNameTB[0]), L"http.proxy.example");
    EXPECT_EQ(runtime::WindowText(fields_.ProxyPortTB[0]), L"3128");
    EXPECT_EQ(runtime::WindowText(fields_.ProxyNameTB[1]), L"ftp.proxy.example");
    // The stored "kein Port" has no leading number, so it shows as "0".
    EXPECT_EQ(runtime::WindowText(fields_.ProxyPortTB[1]), L"0") << "a stored port that is no number";
    EXPECT_EQ(runtime::WindowText(fields_.LoginNameTB), L"M\u00fcller");
    // The stored password is scrambled, and loading shows it unscrambled with its blanks intact.
    EXPECT_EQ(runtime::WindowText(fields_.LoginPasswortTB), L" Geheim \u20ac ");
}

TEST_F(ConnectionSettingsTest, NothingIsStoredBeforeStartupCompletes) {
    // Before start-up completes, leaving a field neither stores it nor corrects the port text.
    StartupComplete = false;
    runtime::SetWindowTextOf(fields_.ProxyNameTB[0], L"host");
    runtime::SetWindowTextOf(fields_.ProxyPortTB[0], L"abc");
    runtime::SetWindowTextOf(fields_.LoginNameTB, L"name");
    runtime::SetWindowTextOf(fields_.LoginPasswortTB, L"pw");
    ProxyNameTB_Validate(fields_, 0);
    ProxyPortTB_Validate(fields_, 0);
    LoginNameTB_Validate(fields_, 2);
    LoginPasswortTB_Validate(fields_, 2);
    for (const wchar_t* key : {L"ProxyName0", L"ProxyPort0", L"LoginName2", L"LoginPW2"})
        EXPECT_EQ(Stored(key), kAbsent) << key;
    EXPECT_EQ(runtime::WindowText(fields_.ProxyPortTB[0]), L"abc") << "the port is not checked either";
}

TEST_F(ConnectionSettingsTest, LeavingTheFtpRowWritesOnlyItsKeys) {
    runtime::SetWindowTextOf(fields_.ProxyNameTB[1], L"ftp.proxy.example");
    runtime::SetWindowTextOf(fields_.ProxyPortTB[1], L"21");
    ProxyNameTB_Validate(fields_, 1);
    ProxyPortTB_Validate(fields_, 1);
    EXPECT_EQ(Stored(L"ProxyName1"), L"ftp.proxy.example");
    EXPECT_EQ(Stored(L"ProxyPort1"), L"21");
    // Only row 1's two values appear; the other rows and the login values stay absent.
    for (const wchar_t* key : {L"ProxyName0", L"ProxyPort0", L"LoginName2", L"LoginPW2"})
        EXPECT_EQ(Stored(key), kAbsent) << key;
}

TEST_F(ConnectionSettingsTest, PortIsCorrectedInTheFieldAndStored) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* port;
    } cases[] = {
        {L"0", L"8080"},  // first run: "0" left without typing
        {L"0080", L"80"}, {L"32767", L"32767"}, {L"65535", L"8080"}, {L"", L"8080"},
        {L"123456789012", L"8080"}, {L"pasted", L"8080"},
    };
    for (const Case& c : cases) {
        runtime::SetWindowTextOf(fields_.ProxyPortTB[0], c.typed);
        ProxyPortTB_Validate(fields_, 0);
        EXPECT_EQ(runtime::WindowText(fields_.ProxyPortTB[0]), c.port) << c.typed;
        EXPECT_EQ(Stored(L"ProxyPort0"), c.port) << c.typed;
    }
}

TEST_F(ConnectionSettingsTest, HostAndLoginNameAreStoredTrimmedFieldKeepsBlanks) {
    runtime::SetWindowTextOf(fields_.ProxyNameTB[0], L"  proxy.example  ");
    runtime::SetWindowTextOf(fields_.LoginNameTB, L"  Hans Meier  ");
    ProxyNameTB_Validate(fields_, 0);
    LoginNameTB_Validate(fields_, 2);
    // Stored values are trimmed, but the fields keep their blanks; a host of only blanks stores
    // the empty text.
    EXPECT_EQ(Stored(L"ProxyName0"), L"proxy.example");
    EXPECT_EQ(Stored(L"LoginName2"), L"Hans Meier");
    EXPECT_EQ(runtime::WindowText(fields_.ProxyNameTB[0]), L"  proxy.example  ");
    EXPECT_EQ(runtime::WindowText(fields_.LoginNameTB), L"  Hans Meier  ");

    runtime::SetWindowTextOf(fields_.ProxyNameTB[0], L"   ");
    ProxyNameTB_Validate(fields_, 0);
    EXPECT_EQ(Stored(L"ProxyName0"), L"");
}

TEST_F(ConnectionSettingsTest, PasswordIsStoredScrambledAndNewAtEveryLeave) {
    const std::wstring password = L" pass wort ";
    runtime::SetWindowTextOf(fields_.LoginPasswortTB, password);
    LoginPasswortTB_Validate(fields_, 2);
    // Each leave scrambles again with a clock seed, so two stores of the same password differ.
    const std::wstring first = Stored(L"LoginPW2");
    LoginPasswortTB_Validate(fields_, 2);
    const std::wstring second = Stored(L"LoginPW2");

    EXPECT_EQ(first.find(L"pass"), std::wstring::npos) << first;
    // For the 11-character " pass wort " the scrambled text has 4 × 12 = 48 characters.
    EXPECT_EQ(first.size(), 4 * (password.size() + 1));
    EXPECT_NE(first, second);
    // Unscrambling gives back the password with its leading and trailing blanks, since passwords
    // are not trimmed.
    EXPECT_EQ(UnscrambleText(first), password) << "not trimmed";
    EXPECT_EQ(UnscrambleText(second), password);
}

TEST_F(ConnectionSettingsTest, EmptyPasswordStoresTheKeyGroupAndLoadsEmpty) {
    runtime::SetWindowTextOf(fields_.LoginPasswortTB, L"");
    LoginPasswortTB_Validate(fields_, 2);
    // Even an empty password stores 4 × (0 + 1) = 4 characters, and loading them replaces "stale"
    // with an empty field.
    EXPECT_EQ(Stored(L"LoginPW2").size(), 4u);
    runtime::SetWindowTextOf(fields_.LoginPasswortTB, L"stale");
    LoadConnectionFields(fields_);
    EXPECT_EQ(runtime::WindowText(fields_.LoginPasswortTB), L"");
}

TEST_F(ConnectionSettingsTest, IndicesWithoutAFieldStoreNothing) {
    ProxyNameTB_Validate(fields_, 2);
    ProxyPortTB_Validate(fields_, -1);
    LoginNameTB_Validate(fields_, 0);
    LoginPasswortTB_Validate(fields_, 1);
    // Index 2 for a host must not fall back to row 0, so ProxyName0 is checked to be absent too.
    for (const wchar_t* key :
         {L"ProxyName2", L"ProxyPort-1", L"LoginName0", L"LoginPW1", L"ProxyName0"})
        EXPECT_EQ(Stored(key), kAbsent) << key;
}

}  // namespace
}  // namespace orvelle::settings
