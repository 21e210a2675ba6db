/*
 * Implements the COM drop target of the watch list. While dragging, it looks only at the effects
 * the source allows, never at the data. On a drop it logs the offered formats, extracts the text
 * and passes it, even when none was found, to the list's drop handler. The object counts its own
 * references and deletes itself when the last one is released.
 */
#include "watchlist/drop_target.h"

#include "product.h"
#include "watchlist/dropped_text.h"
#include "watchlist/watch_list_drop.h"

namespace orvelle::watchlist {
namespace {

DWORD AcceptedEffect(DWORD allowed) {
    // Copy is preferred over link when the source allows both.
    if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK;
    // A move would have the source delete what it gave away.
    return DROPEFFECT_NONE;
}

void LogDrop(IDataObject* data) {
    const std::wstring line = std::wstring(product::kName) + L": drop offers " +
                              DescribeOfferedFormats(data) + L"\n";
    OutputDebugStringW(line.c_str());
}

class WatchListDropTarget final : public IDropTarget {
public:
    explicit WatchListDropTarget(const EntryEditor& editor) : editor_(editor) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) noexcept override {
        if (!object) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override {
        // The Interlocked calls keep the count right when COM calls AddRef and Release from
        // different threads.
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const LONG left = InterlockedDecrement(&references_);
        // After the delete only the local count is used, never a member.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // The effect depends only on what the source allows, so a drop with no text still ends in
    // Drop.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) noexcept override {
        return Offer(effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) noexcept override {
        return Offer(effect);
    }
    HRESULT STDMETHODCALLTYPE DragLeave() noexcept override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) noexcept override {
        if (!effect) return E_INVALIDARG;
        // A COM method must not let an exception escape to its caller, so any exception becomes
        // E_UNEXPECTED and no effect.
        try {
            LogDrop(data);
            *effect = AcceptedEffect(*effect);
            // ExtractDroppedText gives nullopt when no text format was offered; the handler
            // decides what to tell the user.
            AdressSelectList_OLEDragDrop(editor_, ExtractDroppedText(data));
            return S_OK;
        } catch (...) {
            *effect = DROPEFFECT_NONE;
            return E_UNEXPECTED;
        }
    }

private:
    // The destructor is private, so the object can only be destroyed through Release.
    ~WatchListDropTarget() = default;

    static HRESULT Offer(DWORD* effect) {
        if (!effect) return E_INVALIDARG;
        *effect = AcceptedEffect(*effect);
        return S_OK;
    }

    // A copy of the editor: its window handles and model pointer are shared with the main window.
    EntryEditor editor_;
    // Starts at 1 for the reference handed to the creator.
    LONG references_ = 1;
};

}  // namespace

IDropTarget* CreateWatchListDropTarget(const EntryEditor& editor) {
    return new WatchListDropTarget(editor);
}

}  // namespace orvelle::watchlist
