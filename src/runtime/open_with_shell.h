#pragma once
// Asking the shell to open a target with the program registered for it, long web addresses
// included. Both programs open through here: Orvelle's shell seam and the companion's browser and
// report opens.
//
// Under Wine (8.0), ShellExecute of a web address of about 1,000 characters or more fails: its
// SHELL_execute copies the target into fixed buffers of about 1,024 characters on its own stack.
// A little below that the browser is handed a cut address ("http://" alone); from about 1,000 the
// copy overruns the buffer, overwrites the pointers beside it with the address's characters, and
// the process ends with a page fault (in PathIsDirectoryW, called from SHELL_execute). A long
// web address therefore goes to the open command registered for its scheme directly, as one
// quoted argument of a new process; other targets, and short addresses, take the shell's usual
// way (which also knows handlers that have no command line).
#include <windows.h>

#include <optional>
#include <string>

namespace orvelle::runtime {

// Web addresses up to this many characters take ShellExecute's way.
inline constexpr size_t kShortWebAddress = 260;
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
