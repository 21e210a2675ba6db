#pragma once
// Asking the shell to open a target with the program registered for it, long web addresses
// included. Both programs open through here: Orvelle's shell seam and the companion's browser and
// report opens.
//
// A web address goes to the open command registered for its scheme directly, as one quoted
// argument of a new process whose command line is built here, whatever its length: the shell
// would put a short address into the command unquoted where the command leaves "%1" unquoted
// (so "cmd /c browser %1" ran what followed an "&" as a command of its own), turn a backslash
// before the closing quotation mark into a quotation mark, and expand %NAME% in it. Only a
// scheme whose handler has no command line (Windows' DelegateExecute) takes the shell's way.
// Other targets (files, the report, the help pages) always take the shell's way.
//
// Under Wine (8.0), ShellExecute of a web address of about 1,000 characters or more fails as
// well: its SHELL_execute copies the target into fixed buffers of about 1,024 characters on its
// own stack, hands the browser a cut address a little below that, and ends the process with a
// page fault (in PathIsDirectoryW) from about 1,000.
//
// Browser starts are one at a time, each after the last one has started (see started_process.h).
#include <windows.h>

#include <optional>
#include <string>

namespace orvelle::runtime {

// The longest web address that can be opened: with the browser's own command it must fit into one
// command line (32,767 characters). Longer ones are not handed over at all.
inline constexpr size_t kLongestWebAddress = 30000;

enum class ShellOpenResult { Started, TooLong, Failed };

// Opens the target with the verb (no parameters, no working folder) and the show mode given.
ShellOpenResult OpenWithShell(HWND owner, const wchar_t* verb, const std::wstring& target, int showMode);

// True for http://, https:// and ftp:// addresses (the scheme in any case).
bool IsWebAddress(const std::wstring& target);
// The command line of the registered open command with the address put in as one argument: in
// place of "%1" or "%L" (quoted unless the command already quotes it), after the command when it
// names no place; "%*" (the further parameters) stands for nothing. Quotation marks in the address
// are percent-encoded; nothing in it is expanded.
std::wstring CommandLineFor(const std::wstring& command, const std::wstring& address);

}  // namespace orvelle::runtime
