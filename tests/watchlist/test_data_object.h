/*
 * Serves a fixed set of clipboard formats to code that reads an IDataObject. The Offer calls
 * record each format with a copy of its bytes in offered_. GetData, QueryGetData and EnumFormatEtc
 * all answer from that record, the first two through Find. Find answers only HGLOBAL requests and
 * returns the first record of a matching format. Each GetData hands out a new global block, and
 * the object itself is never freed through Release.
 */
#pragma once
// A data object that offers exactly the formats a test gives it, each as an HGLOBAL, the way a
// browser or a file manager hands its data to a drop target.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace orvelle::watchlist::testing {

class TestDataObject final : public IDataObject {
public:
    // Keeps a copy of size bytes. Offering the same format twice keeps both records, but Find only
    // ever returns the earlier one.
    void Offer(CLIPFORMAT format, const void* bytes, size_t size) {
        const auto* first = static_cast<const char*>(bytes);
        offered_.push_back({format, std::string(first, first + size)});
    }
    void OfferUnicode(CLIPFORMAT format, const std::wstring& text) {
        // The size counts the terminating NUL. For example, L"ab" gives 3 wide characters, or 6
        // bytes, so a reader finds a terminated string in the block.
        Offer(format, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    void OfferAnsi(CLIPFORMAT format, const std::string& text) {
        // Adds one byte for the NUL. The bytes pass unchanged, so UTF-8 text stays UTF-8 in the
        // block.
        Offer(format, text.c_str(), text.size() + 1);
    }
    void OfferFiles(const std::wstring& path) {
        // Builds a one-file CF_HDROP block: a DROPFILES header, then the list of names directly
        // after it.
        std::string bytes(sizeof(DROPFILES), '\0');
        DROPFILES header{};
        // pFiles is the offset of the name list from the start of the block, which here is just
        // past the header.
        header.pFiles = sizeof(DROPFILES);
        // Marks the names as UTF-16.
        header.fWide = TRUE;
        std::memcpy(bytes.data(), &header, sizeof(header));
        // The path's own NUL, then the NUL of the empty string that ends the list. Both are
        // counted in list.size(), so both are copied.
        const std::wstring list = path + L'\0' + L'\0';
        bytes.append(reinterpret_cast<const char*>(list.c_str()), list.size() * sizeof(wchar_t));
        Offer(CF_HDROP, bytes.data(), bytes.size());
    }

    // Only IUnknown and IDataObject are answered, both with the same pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
            *object = static_cast<IDataObject*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the test's stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        const Offered* found = Find(format);
        if (!found) return DV_E_FORMATETC;
        // Each call copies the offered bytes into a new movable block, so every caller gets its
        // own. A null pUnkForRelease tells ReleaseStgMedium to free it with GlobalFree.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, found->bytes.size());
        std::memcpy(GlobalLock(memory), found->bytes.data(), found->bytes.size());
        GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return Find(format) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        std::vector<FORMATETC> list;
        for (const Offered& offered : offered_) {
            // Lists each offered format in offering order as content aspect, index -1 and HGLOBAL.
            // A format offered twice appears twice.
            list.push_back({offered.format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        }
        // The shell enumerator copies the array, so the local vector may go when this returns.
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.data(), formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    struct Offered {
        CLIPFORMAT format;
        std::string bytes;
    };

    const Offered* Find(const FORMATETC* format) const {
        // A request that does not allow TYMED_HGLOBAL finds nothing, whatever its format. Aspect
        // and index are not compared.
        if (!(format->tymed & TYMED_HGLOBAL)) return nullptr;
        for (const Offered& offered : offered_) {
            if (offered.format == format->cfFormat) return &offered;
        }
        return nullptr;
    }

    std::vector<Offered> offered_;
};

}  // namespace orvelle::watchlist::testing
