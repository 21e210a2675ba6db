#include "watchlist/sorted_rows.h"

#include "watchlist/row_tags.h"

#include <commctrl.h>

#include <algorithm>
#include <numeric>

namespace orvelle::watchlist {
namespace {

constexpr int kEntryImage = 1;  // the second image of the main window's image list

// The first row from low on whose name sorts after the name (count when none does). The last row
// is tried first, since a name most often goes at the end.
int SortedPosition(HWND list, const std::wstring& name, int low, int count) {
    if (low >= count || CompareEntryNames(RowName(list, count - 1), name) <= 0) return count;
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

int InsertRowAt(HWND list, int position, const std::wstring& name, LPARAM tag) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = position;
    item.pszText = const_cast<wchar_t*>(name.c_str());
    item.iImage = kEntryImage;
    item.lParam = tag;
    const int row = ListView_InsertItem(list, &item);
    if (row < 0) FreeRowTag(tag);
    return row;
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
    return InsertRowAt(list, SortedPosition(list, name, 0, RowCount(list)), name,
                       NewRowTag(details));
}

int InsertSortedRows(HWND list, const std::vector<NamedDetails>& rows) {
    if (rows.empty()) return -1;
    // Sorted here first, each row then goes after the one placed before it: into an empty list
    // that is one message a row, where finding each place in the list would cost a dozen.
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto sortsBefore = [&rows](size_t a, size_t b) {
        return CompareEntryNames(rows[a].name, rows[b].name) < 0;
    };
    // A list stored by this program is in order already; checking is cheaper than sorting.
    if (!std::is_sorted(order.begin(), order.end(), sortsBefore)) {
        std::stable_sort(order.begin(), order.end(), sortsBefore);
    }
    int count = RowCount(list);
    int next = 0;
    LPARAM lastTag = 0;
    for (const size_t index : order) {
        const NamedDetails& row = rows[index];
        const LPARAM tag = NewRowTag(row.details);
        const int placed = InsertRowAt(list, SortedPosition(list, row.name, next, count), row.name, tag);
        if (placed < 0) continue;
        ++count;
        next = placed + 1;
        if (index + 1 == rows.size()) lastTag = tag;
    }
    if (!lastTag) return -1;
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = lastTag;
    return ListView_FindItem(list, -1, &find);
}

int RenameRow(HWND list, int row, const std::wstring& name) {
    ListView_SetItemText(list, row, 0, const_cast<wchar_t*>(name.c_str()));
    if (InOrderAt(list, row, name)) return row;
    const LPARAM tag = DetachRowTag(list, row);
    ListView_DeleteItem(list, row);
    return InsertRowAt(list, SortedPosition(list, name, 0, RowCount(list)), name, tag);
}

}  // namespace orvelle::watchlist
