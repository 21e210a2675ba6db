/*
 * Pulls a text out of an OLE data object by trying a fixed list of clipboard formats in order.
 * Each is requested in global memory and decoded from UTF-16, the ANSI code page or UTF-8, up to
 * its first NUL. ReadText owns the returned medium through a small wrapper, so the medium is
 * released on every path, an exception during decoding included. The file also names every format
 * a data object offers, for the debug log.
 */
#include "watchlist/dropped_text.h"

#include "runtime/handles.h"

#include <array>
#include <cstring>
#include <string_view>

namespace orvelle::watchlist {
namespace {

enum class Encoding { Utf16, Ansi, Utf8 };

struct TextFormat {
    CLIPFORMAT format;
    Encoding encoding;
};

// Registering a name that is already registered returns the existing id, so the same name yields
// the same id in every process.
CLIPFORMAT Registered(const wchar_t* name) {
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(name));
}

// In the order of preference. The X types carry what the Linux program put there: Mozilla's
// link type is UTF-16 ("address LF title"), the plain-text types UTF-8.
std::array<TextFormat, 7> TextFormats() {
    // The list is built on each call; for the registered names this only looks up the ids again.
    return {{{CF_UNICODETEXT, Encoding::Utf16},
             {CF_TEXT, Encoding::Ansi},
             {Registered(L"UniformResourceLocatorW"), Encoding::Utf16},
             {Registered(L"UniformResourceLocator"), Encoding::Ansi},
             {Registered(L"text/x-moz-url"), Encoding::Utf16},
             {Registered(L"text/plain"), Encoding::Utf8},
             {Registered(L"UTF8_STRING"), Encoding::Utf8}}};
}

// Releases the medium only once GetData has filled it; a zeroed STGMEDIUM has TYMED_NULL, which is
// 0.
class StorageMedium {
public:
    StorageMedium() = default;
    ~StorageMedium() {
        if (medium.tymed != TYMED_NULL) ReleaseStgMedium(&medium);
    }
    StorageMedium(const StorageMedium&) = delete;
    StorageMedium& operator=(const StorageMedium&) = delete;

    STGMEDIUM medium{};
};


std::wstring Decode(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::Utf16) {
        // Only whole characters are copied, so an odd trailing byte is dropped: 9 bytes give 4
        // characters.
        std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
        // When there is no NUL, find returns npos and substr keeps the whole text.
        return text.substr(0, text.find(L'\0'));
    }
    bytes = bytes.substr(0, bytes.find('\0'));
    // MultiByteToWideChar fails on a length of 0, so an empty text returns here.
    if (bytes.empty()) return {};
    const UINT codePage = encoding == Encoding::Utf8 ? CP_UTF8 : CP_ACP;
    const int size = static_cast<int>(bytes.size());
    // The first call only measures the UTF-16 length and the second converts. A failed measure
    // gives 0 and so the empty text.
    std::wstring text(static_cast<size_t>(MultiByteToWideChar(codePage, 0, bytes.data(), size,
                                                              nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), static_cast<int>(text.size()));
    return text;
}

std::optional<std::wstring> ReadText(IDataObject* data, const TextFormat& wanted) {
    // lindex -1 asks for all of the data, and only global memory is requested.
    FORMATETC format{wanted.format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    StorageMedium storage;
    // A source may still answer with another medium, and only global memory is read here.
    if (FAILED(data->GetData(&format, &storage.medium)) || storage.medium.tymed != TYMED_HGLOBAL) {
        return std::nullopt;
    }
    const runtime::GlobalLockScope locked(storage.medium.hGlobal);
    // Decode stops at the first NUL, so any bytes in the block after the text are not read as
    // text.
    return Decode(std::string_view(static_cast<const char*>(locked.data()), locked.size()),
                  wanted.encoding);
}

std::wstring FormatName(CLIPFORMAT format) {
    // The predefined formats are indexed by their value, from 0 to CF_DIBV5 (17).
    static constexpr const wchar_t* kStandardNames[] = {
        L"0",           L"CF_TEXT",     L"CF_BITMAP",  L"CF_METAFILEPICT", L"CF_SYLK",
        L"CF_DIF",      L"CF_TIFF",     L"CF_OEMTEXT", L"CF_DIB",          L"CF_PALETTE",
        L"CF_PENDATA",  L"CF_RIFF",     L"CF_WAVE",    L"CF_UNICODETEXT",  L"CF_ENHMETAFILE",
        L"CF_HDROP",    L"CF_LOCALE",   L"CF_DIBV5"};
    if (format < std::size(kStandardNames)) return kStandardNames[format];
    wchar_t name[256];
    // A format above the predefined ones is named by its registration; one without a name prints
    // as "#" followed by its number.
    const int length = GetClipboardFormatNameW(format, name, static_cast<int>(std::size(name)));
    return length > 0 ? std::wstring(name, static_cast<size_t>(length))
                      : L"#" + std::to_wstring(format);
}

}  // namespace

std::optional<std::wstring> ExtractDroppedText(IDataObject* data) {
    if (!data) return std::nullopt;
    std::optional<std::wstring> found;
    // Returns the first non-empty text at once. An empty text is kept only when it is the first
    // one found, so data offering only empty texts gives the empty text rather than nullopt.
    for (const TextFormat& format : TextFormats()) {
        auto text = ReadText(data, format);
        if (text && !text->empty()) return text;
        if (text && !found) found = std::move(text);
    }
    return found;
}

std::wstring DescribeOfferedFormats(IDataObject* data) {
    runtime::ComPtr<IEnumFORMATETC> formats;
    // Gives a placeholder when there is no data, the enumeration fails or no enumerator comes
    // back.
    if (!data || FAILED(data->EnumFormatEtc(DATADIR_GET, formats.put())) || !formats) {
        return L"(no list of formats)";
    }
    std::wstring names;
    FORMATETC format{};
    // Formats are fetched one at a time; Next answers S_FALSE after the last one.
    while (formats->Next(1, &format, nullptr) == S_OK) {
        // The enumerator allocates each target-device block for the caller, who must free it.
        if (format.ptd) CoTaskMemFree(format.ptd);
        if (!names.empty()) names += L", ";
        names += FormatName(format.cfFormat) + L" (tymed " + std::to_wstring(format.tymed) + L")";
    }
    return names.empty() ? L"(none)" : names;
}

}  // namespace orvelle::watchlist
