#include "watchlist/sorted_rows.h"

#include "watchlist/row_tags.h"

#include <commctrl.h>

namespace orvelle::watchlist {
namespace {

constexpr int kEntryImage = 1;  // the second image of the main window's image list

// The first row whose name sorts after the name. Rows arrive in sorted order when a stored
// list is loaded, so the last row is tried first: loading then costs one comparison a row.
int SortedPosition(HWND list, const std::wstring& name) {
    const int count = RowCount(list);
    if (count == 0 || CompareEntryNames(RowName(list, count - 1), name) <= 0) return count;
    int low = 0;
    int high = count - 1;  // sorts after the name
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CompareEntryNames(RowName(list, middle), name) <= 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

int InsertRowWithTag(HWND list, const std::wstring& name, LPARAM tag) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = SortedPosition(list, name);
    item.pszText = const_cast<wchar_t*>(name.c_str());
    item.iImage = kEntryImage;
    item.lParam = tag;
    return ListView_InsertItem(list, &item);
}

bool InOrderAt(HWND list, int row, const std::wstring& name) {
    if (row > 0 && CompareEntryNames(RowName(list, row - 1), name) > 0) return false;
    return row + 1 >= RowCount(list) || CompareEntryNames(name, RowName(list, row + 1)) <= 0;
}

}  // namespace

int CompareEntryNames(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(),
                          static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size())) -
           CSTR_EQUAL;
}

int RowCount(HWND list) { return ListView_GetItemCount(list); }

std::wstring RowName(HWND list, int row) {
    std::wstring text(128, L'\0');
    for (;;) {
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        const auto length = static_cast<size_t>(
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&item)));
        // A text that fills the buffer may have been cut: try again with room to spare.
        if (length + 1 < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

int InsertSortedRow(HWND list, const std::wstring& name, const std::wstring& details) {
    return InsertRowWithTag(list, name, NewRowTag(list, details));
}

int RenameRow(HWND list, int row, const std::wstring& name) {
    ListView_SetItemText(list, row, 0, const_cast<wchar_t*>(name.c_str()));
    if (InOrderAt(list, row, name)) return row;
    const LPARAM tag = DetachRowTag(list, row);
    ListView_DeleteItem(list, row);
    return InsertRowWithTag(list, name, tag);
}

}  // namespace orvelle::watchlist
