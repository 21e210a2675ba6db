/*
 * Keeps each row's details as a heap string whose pointer is the row's LPARAM. Tags are made,
 * read, overwritten in place, detached so a row can move, and freed on deletion.
 */
#include "watchlist/row_tags.h"

#include <memory>

namespace orvelle::watchlist {
namespace {

LPARAM RowTag(HWND list, int row) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // A failed query reads as tag 0, which TagDetails turns into the empty text.
    return ListView_GetItem(list, &item) ? item.lParam : 0;
}

void SetRowTag(HWND list, int row, LPARAM tag) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = tag;
    ListView_SetItem(list, &item);
}

}  // namespace

LPARAM NewRowTag(const std::wstring& details) {
    // release hands ownership to the caller; unique_ptr only guards the allocation until then.
    return reinterpret_cast<LPARAM>(std::make_unique<std::wstring>(details).release());
}

void FreeRowTag(LPARAM tag) { delete reinterpret_cast<std::wstring*>(tag); }

LPARAM DetachRowTag(HWND list, int row) {
    const LPARAM tag = RowTag(list, row);
    // With the LPARAM zeroed, the following LVN_DELETEITEM frees nothing, since deleting a null
    // pointer does nothing.
    SetRowTag(list, row, 0);
    return tag;
}

const std::wstring& TagDetails(LPARAM tag) {
    static const std::wstring kNone;
    // kNone is static, so the returned reference stays valid.
    return tag ? *reinterpret_cast<const std::wstring*>(tag) : kNone;
}

std::wstring RowDetails(HWND list, int row) { return TagDetails(RowTag(list, row)); }

void SetRowDetails(HWND list, int row, const std::wstring& details) {
    // A row with no tag gets a new one; otherwise its string is overwritten in place.
    if (const LPARAM tag = RowTag(list, row)) {
        *reinterpret_cast<std::wstring*>(tag) = details;
    } else {
        SetRowTag(list, row, NewRowTag(details));
    }
}

void OnListItemDeleted(const NMLISTVIEW& deleted) { FreeRowTag(deleted.lParam); }

}  // namespace orvelle::watchlist
