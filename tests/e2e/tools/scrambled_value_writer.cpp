// Test helper: stores a text scrambled under a value of Orvelle's settings key, as Orvelle stores
// its watch list ("TrackList") and password ("LoginPW2"), so that an end-to-end test can prepare
// what Orvelle would have stored.
//   scrambled_value_writer.exe <value name> <file>
// The file holds the plain text in UTF-8; its line breaks become CRs (the stored list's record
// separator) and a break at its very end is dropped.
#include "check/utf8_bytes.h"
#include "core/scrambler.h"
#include "product.h"
#include "runtime/registry_key.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) return 3;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string records;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        records += bytes[i] == '\n' ? '\r' : bytes[i];
    }
    if (!records.empty() && records.back() == '\r') records.pop_back();

    orvelle::core::RandomGenerator random(GetTickCount64());
    const std::u16string stored = orvelle::core::ScrambleText(orvelle::check::FromUtf8(records), random);
    orvelle::runtime::RegistryKey key;
    const std::wstring path = std::wstring(L"Software\\") + orvelle::product::kMaker + L"\\" + orvelle::product::kSettingsSection;
    if (key.Create(HKEY_CURRENT_USER, path, KEY_SET_VALUE) != ERROR_SUCCESS) return 4;
    return key.SetStringValue(argv[1], std::wstring(stored.begin(), stored.end())) == ERROR_SUCCESS ? 0 : 5;
}
