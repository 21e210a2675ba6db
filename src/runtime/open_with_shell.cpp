#include "runtime/open_with_shell.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "runtime/started_process.h"

#include <cwctype>
#include <mutex>
#include <vector>

namespace orvelle::runtime {
namespace {

constexpr size_t kLongestCommandLine = 32767;
// INTERNET_MAX_URL_LENGTH: the longest address Windows' shell takes.
constexpr size_t kLongestShellUrl = 2083;

bool StartsWithIgnoringCase(const std::wstring& text, const wchar_t* prefix) {
    const size_t length = wcslen(prefix);
    return text.size() >= length && CompareStringOrdinal(text.c_str(), static_cast<int>(length), prefix,
                                                         static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

std::wstring SchemeOf(const std::wstring& address) { return address.substr(0, address.find(L':')); }

// The command registered to open addresses of the scheme, its %VARIABLES% expanded (the
// command's, never the address's); nothing when the scheme has none, or only a handler without a
// command line.
std::optional<std::wstring> OpenCommandFor(const std::wstring& scheme, const wchar_t* verb) {
    // The user's choice of browser for the scheme where the system knows it (ASSOCF_IS_PROTOCOL),
    // else the scheme's class.
    const ASSOCF tries[] = {static_cast<ASSOCF>(ASSOCF_IS_PROTOCOL | ASSOCF_NOTRUNCATE), ASSOCF_NOTRUNCATE};
    for (const ASSOCF flags : tries) {
        DWORD length = 0;
        if (AssocQueryStringW(flags, ASSOCSTR_COMMAND, scheme.c_str(), verb, nullptr, &length) != S_FALSE ||
            length <= 1)
            continue;
        std::wstring command(length, L'\0');
        if (FAILED(AssocQueryStringW(flags, ASSOCSTR_COMMAND, scheme.c_str(), verb, command.data(), &length)))
            continue;
        command.resize(wcsnlen(command.c_str(), command.size()));
        const DWORD expanded = ExpandEnvironmentStringsW(command.c_str(), nullptr, 0);
        if (expanded == 0) return command;
        std::wstring result(expanded, L'\0');
        ExpandEnvironmentStringsW(command.c_str(), result.data(), expanded);
        result.resize(wcsnlen(result.c_str(), result.size()));
        return result;
    }
    return std::nullopt;
}

// The address as it stands inside quotation marks: a '"' of its own would end the argument, and
// backslashes right before the closing mark would escape it.
std::wstring InsideQuotes(const std::wstring& address) {
    std::wstring text;
    text.reserve(address.size());
    for (const wchar_t c : address) {
        if (c == L'"') {
            text += L"%22";
        } else {
            text += c;
        }
    }
    size_t backslashes = 0;
    while (backslashes < text.size() && text[text.size() - 1 - backslashes] == L'\\') ++backslashes;
    text.append(backslashes, L'\\');
    return text;
}

}  // namespace

bool IsWebAddress(const std::wstring& target) {
    return StartsWithIgnoringCase(target, L"http://") || StartsWithIgnoringCase(target, L"https://") ||
           StartsWithIgnoringCase(target, L"ftp://");
}

std::wstring CommandLineFor(const std::wstring& command, const std::wstring& address) {
    const std::wstring argument = InsideQuotes(address);
    std::wstring line;
    bool placed = false;
    for (size_t at = 0; at < command.size(); ++at) {
        const wchar_t next = at + 1 < command.size() && command[at] == L'%' ? command[at + 1] : L'\0';
        if (next == L'*') {  // the further parameters: there are none
            ++at;
            continue;
        }
        const bool place = next == L'1' || next == L'L' || next == L'l';
        if (!place) {
            line += command[at];
            continue;
        }
        const bool quoted = at > 0 && command[at - 1] == L'"';
        line += quoted ? argument : L"\"" + argument + L"\"";
        placed = true;
        ++at;
    }
    if (!placed) line += L" \"" + argument + L"\"";
    return line;
}

ShellOpenResult OpenWithShell(HWND owner, const wchar_t* verb, const std::wstring& target, int showMode) {
    const auto shellExecute = [&] {
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(owner, verb, target.c_str(), nullptr, nullptr, showMode));
        return result > 32 ? ShellOpenResult::Started : ShellOpenResult::Failed;
    };
    if (!IsWebAddress(target)) return shellExecute();
    if (target.size() > kLongestWebAddress) return ShellOpenResult::TooLong;
    // One browser start at a time, each after the last one has started: a browser started many
    // times at once loses some of the addresses.
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);
    const auto command = OpenCommandFor(SchemeOf(target), verb);
    // A handler without a command line (Windows' DelegateExecute) is reached only through the
    // shell, which takes addresses up to the length Windows allows a URL.
    if (!command) return target.size() <= kLongestShellUrl ? shellExecute() : ShellOpenResult::TooLong;
    const std::wstring line = CommandLineFor(*command, target);
    if (line.size() > kLongestCommandLine) return ShellOpenResult::TooLong;
    return StartAndAwaitStart(line, showMode) ? ShellOpenResult::Started : ShellOpenResult::Failed;
}

}  // namespace orvelle::runtime
