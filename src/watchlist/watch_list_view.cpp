#include "watchlist/watch_list_view.h"

#include "runtime/twips.h"

namespace orvelle::watchlist {
namespace {

constexpr int kColumnWidthTwips = 2800;
constexpr wchar_t kColumnHeader[] = L"eintragsname (invis)";

}  // namespace

DWORD WatchListViewStyle() {
    return WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
           LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_SHAREIMAGELISTS;
}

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

}  // namespace orvelle::watchlist
