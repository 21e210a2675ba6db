#pragma once
// Hooks for the end-to-end tests, both off unless their environment variable is set:
//  - ORVELLE_ABGLEICH_LOG=<file>: every notification, browser open and report open is appended
//    to the file as a line of UTF-8 ("Meldung<TAB>title<TAB>text", "Browser<TAB>address",
//    "Bericht<TAB>path") instead of being shown or opened.
//  - ORVELLE_ABGLEICH_TEST_CRASH=<file name>: the program ends abruptly halfway through writing
//    a file of that name (say "bericht.htm"), as a crash or a power cut would end it; the name
//    "Meldung" ends it just before it shows a notice whose check is stored.
//  - ORVELLE_ABGLEICH_TEST_DB_PAGES=<n>: the database may grow to n pages of 4 KiB, and a
//    check that needs more fails as on a full disk.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvelle::abgleich {

bool NoticeLogActive();
// Appends one line to the log file; does nothing when the hook is off.
void AppendToNoticeLog(std::wstring_view kind, std::wstring_view first, std::wstring_view second = {});

bool CrashRequestedWhileWriting(const std::wstring& fileName);
[[noreturn]] void CrashNow();

std::optional<std::int64_t> TestDatabasePageLimit();

}  // namespace orvelle::abgleich
