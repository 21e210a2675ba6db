#include "watchlist/watch_list_view.h"

#include "core/ordinal_case.h"
#include "runtime/twips.h"
#include "runtime/wide_text.h"
#include "watchlist/current_row.h"
#include "watchlist/open_address.h"
#include "watchlist/watch_list_drop.h"
#include "watchlist/watch_list_editing.h"

#include <algorithm>
#include <cwchar>

namespace orvelle::watchlist {
namespace {

constexpr int kColumnWidthTwips = 2800;
constexpr wchar_t kColumnHeader[] = L"eintragsname (invis)";
constexpr int kEntryImage = 1;   // the second image of the main window's image list
constexpr int kMarkedImage = 0;  // the first: a change not seen yet

// While the view follows the model, the list view's own reports of rows gaining the focus are
// echoes of that and must not move the model's current entry.
bool g_followingModel = false;

void AnswerDisplayInfo(const EntryEditor& editor, NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (item.iItem < 0 || item.iItem >= editor.model->Count()) return;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::u16string& name = editor.model->At(item.iItem).name;
        const size_t length = std::min(name.size(), static_cast<size_t>(item.cchTextMax - 1));
        std::wmemcpy(item.pszText, runtime::WideView(name), length);
        item.pszText[length] = L'\0';
    }
    if (item.mask & LVIF_IMAGE)
        item.iImage = editor.rowMarked && editor.rowMarked(item.iItem) ? kMarkedImage : kEntryImage;
}

// Type-ahead: the first row from the start row on (wrapping) whose name begins with the typed
// text, regardless of case.
int FindTypedName(const EntryEditor& editor, const NMLVFINDITEMW& find) {
    const int count = editor.model->Count();
    if (count == 0 || !(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    const std::u16string typed = runtime::ToCoreText(find.lvfi.psz);
    const int start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
    for (int k = 0; k < count; ++k) {
        const int row = (start + k) % count;
        if (!(find.lvfi.flags & LVFI_WRAP) && row < start) break;
        if (core::StartsWithIgnoringCase(editor.model->At(row).name, typed)) return row;
    }
    return -1;
}

// The list view fills its rename box from a buffer of a few hundred characters and limits what
// can be typed; a name may be as long as the stored list holds.
void ShowWholeNameForRename(const EntryEditor& editor, int row) {
    const HWND edit = ListView_GetEditControl(editor.list);
    if (!edit || row < 0 || row >= editor.model->Count()) return;
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(edit, runtime::WideView(editor.model->At(row).name));
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

// The list's usual keys, each the exact equivalent of something the program already does.
void AdressSelectList_KeyDown(const EntryEditor& editor, WORD key) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (key == VK_F2 && !control) {
        if (editor.model->Current() >= 0) ListView_EditLabel(editor.list, editor.model->Current());
    } else if (key == VK_DELETE && !control) {
        // What "&Eintrag löschen" does, and only while it can be pressed.
        if (IsWindowEnabled(editor.deleteButton)) DeleteCurrentEntry(editor);
    } else if (key == 'V' && control) {
        AdressSelectList_Paste(editor);
    }
}

}  // namespace

void ConfigureWatchListView(HWND list, HIMAGELIST smallImages, int dpi) {
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER |
                                                LVS_EX_LABELTIP);
    SetWindowLongPtrW(list, GWL_EXSTYLE, GetWindowLongPtrW(list, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(list, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The image list stays the caller's, whatever style the list view was created with: without
    // this style the list view destroys the image list along with itself.
    SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) | LVS_SHAREIMAGELISTS);
    ListView_SetImageList(list, smallImages, LVSIL_SMALL);

    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.cx = runtime::TwipsToPixels(kColumnWidthTwips, dpi);
    column.pszText = const_cast<wchar_t*>(kColumnHeader);
    ListView_InsertColumn(list, 0, &column);
}

void ShowWatchList(const EntryEditor& editor) {
    g_followingModel = true;
    ListView_SetItemCountEx(editor.list, editor.model->Count(), LVSICF_NOSCROLL);
    InvalidateRect(editor.list, nullptr, FALSE);
    const int current = editor.model->Current();
    if (current >= 0) MakeRowCurrent(editor.list, current);
    g_followingModel = false;
}

LRESULT OnWatchListNotify(const EntryEditor& editor, const NMHDR& header, bool& handled) {
    handled = true;
    switch (header.code) {
    case LVN_GETDISPINFOW:
        AnswerDisplayInfo(editor, *reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
        return 0;
    case LVN_ODFINDITEMW:
        return FindTypedName(editor, reinterpret_cast<const NMLVFINDITEMW&>(header));
    case LVN_ITEMCHANGED: {
        // A row becoming current, by a click or the arrow keys, shows its entry.
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (!g_followingModel && change.iItem >= 0 && (change.uNewState & LVIS_FOCUSED) &&
            !(change.uOldState & LVIS_FOCUSED)) {
            AdressSelectList_ItemClick(editor);
        }
        return 0;
    }
    case NM_DBLCLK:
    case NM_RETURN:  // Enter does what the double-click does
        AdressSelectList_DblClick(editor);
        return 0;
    case LVN_KEYDOWN:
        AdressSelectList_KeyDown(editor, reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
        return 0;
    case LVN_BEGINLABELEDITW:
        ShowWholeNameForRename(editor, reinterpret_cast<const NMLVDISPINFOW&>(header).item.iItem);
        return FALSE;
    case LVN_ENDLABELEDITW: {
        const auto& edit = reinterpret_cast<const NMLVDISPINFOW&>(header);
        return AdressSelectList_AfterLabelEdit(editor, edit.item.iItem, edit.item.pszText) ? TRUE
                                                                                         : FALSE;
    }
    default:
        handled = false;
        return 0;
    }
}

}  // namespace orvelle::watchlist
