#pragma once
// Texts that Orvelle's windows show, read from another process.
#include <windows.h>

#include <string>
#include <vector>

namespace orvelle::probe {

// The texts of the controls of every shown dialog box captioned `caption` (a message box: its
// buttons and its text), each as "class<TAB>text".
std::vector<std::wstring> DialogTexts(const std::wstring& caption);

// The texts of the panels of the window's status bar, in order.
std::vector<std::wstring> StatusBarPanels(HWND window);

// The rows of the window's list view, each as "image<TAB>x<TAB>y<TAB>name": the index of the
// row's picture in its image list and the screen position of the middle of its label, as the list
// view itself answers (an owner-data list asks the program for both).
std::vector<std::wstring> ListRows(HWND window);

}  // namespace orvelle::probe
