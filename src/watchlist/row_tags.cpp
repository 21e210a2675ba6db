#include "watchlist/row_tags.h"

#include <commctrl.h>

#include <memory>
#include <unordered_map>

namespace orvelle::watchlist {
namespace {

constexpr UINT_PTR kSubclassId = 0x4F52;  // any number unique among the list view's subclasses

struct RowTagStore {
    std::unordered_map<LPARAM, std::unique_ptr<std::wstring>> tags;
};

// Goes straight to the list view below the subclass, so the subclass can ask about a row
// while it handles a message.
LPARAM TagBelowSubclass(HWND list, int row) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!DefSubclassProc(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
    return item.lParam;
}

LRESULT CALLBACK OwnRowTags(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR refData) noexcept {
    auto* store = reinterpret_cast<RowTagStore*>(refData);
    switch (message) {
    case LVM_DELETEITEM: {
        const LPARAM tag = TagBelowSubclass(list, static_cast<int>(wParam));
        const LRESULT deleted = DefSubclassProc(list, message, wParam, lParam);
        if (deleted && tag) store->tags.erase(tag);
        return deleted;
    }
    case LVM_DELETEALLITEMS: {
        const LRESULT deleted = DefSubclassProc(list, message, wParam, lParam);
        if (deleted) store->tags.clear();
        return deleted;
    }
    case WM_NCDESTROY: {
        RemoveWindowSubclass(list, OwnRowTags, kSubclassId);
        const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        delete store;  // after the list view let go of its rows, in case it still reported them
        return result;
    }
    default:
        return DefSubclassProc(list, message, wParam, lParam);
    }
}

RowTagStore& StoreOf(HWND list) {
    DWORD_PTR refData = 0;
    if (GetWindowSubclass(list, OwnRowTags, kSubclassId, &refData)) {
        return *reinterpret_cast<RowTagStore*>(refData);
    }
    auto store = std::make_unique<RowTagStore>();
    SetWindowSubclass(list, OwnRowTags, kSubclassId, reinterpret_cast<DWORD_PTR>(store.get()));
    return *store.release();
}

LPARAM RowTag(HWND list, int row) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return ListView_GetItem(list, &item) ? item.lParam : 0;
}

void SetRowTag(HWND list, int row, LPARAM tag) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = tag;
    ListView_SetItem(list, &item);
}

// Only strings of ours are read: an LPARAM that another hand put on a row is not a string.
std::wstring* OwnedString(HWND list, LPARAM tag) {
    if (!tag) return nullptr;
    auto& tags = StoreOf(list).tags;
    const auto found = tags.find(tag);
    return found == tags.end() ? nullptr : found->second.get();
}

}  // namespace

LPARAM NewRowTag(HWND list, const std::wstring& details) {
    auto text = std::make_unique<std::wstring>(details);
    const auto tag = reinterpret_cast<LPARAM>(text.get());
    StoreOf(list).tags.emplace(tag, std::move(text));
    return tag;
}

LPARAM DetachRowTag(HWND list, int row) {
    const LPARAM tag = RowTag(list, row);
    SetRowTag(list, row, 0);
    return tag;
}

std::wstring RowDetails(HWND list, int row) {
    const std::wstring* details = OwnedString(list, RowTag(list, row));
    return details ? *details : std::wstring();
}

void SetRowDetails(HWND list, int row, const std::wstring& details) {
    if (std::wstring* owned = OwnedString(list, RowTag(list, row))) {
        *owned = details;
    } else {
        SetRowTag(list, row, NewRowTag(list, details));
    }
}

}  // namespace orvelle::watchlist
