#include "abgleich/page_fetch.h"

#include "runtime/wide_text.h"
#include "check/page_encoding.h"
#include "check/utf8_bytes.h"
#include "check/visible_text.h"

#include <windows.h>

namespace orvelle::abgleich {
namespace {

std::optional<std::u16string> DecodeCodePage(unsigned codePage, std::string_view bytes) {
    if (bytes.empty()) return std::u16string();
    if (!IsValidCodePage(codePage) || bytes.size() > 0x7FFFFFFF) return std::nullopt;
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return runtime::ToCoreText(text);
}

std::string Narrow(const std::wstring& header) { return check::ToUtf8(runtime::ToCoreText(header)); }

}  // namespace

check::FetchOutcome FetchPage(HttpFetcher& fetcher, const check::WebAddress& address, const check::PageState& state,
                              bool haveFetchedText) {
    using Kind = check::FetchOutcome::Kind;
    switch (address.kind) {
    case check::AddressKind::NotWeb:
        return {Kind::NotCheckable, u"", u"keine Internet-Adresse (nur http, https und ftp)"};
    case check::AddressKind::Ftp:
        return {Kind::NotCheckable, u"", u"ftp-Adressen kann der Abgleich nicht abrufen"};
    case check::AddressKind::Web:
        break;
    }
    HttpRequest request;
    request.url = runtime::ToWideText(check::WithoutFragment(address.url));
    // Validators only with the text they stand for: a 304 must have something to keep.
    if (haveFetchedText) {
        request.etag = runtime::ToWideText(state.etag);
        request.lastModified = runtime::ToWideText(state.lastModified);
    }
    HttpResponse response = fetcher.Fetch(request);
    switch (response.kind) {
    case HttpResponse::Kind::Failed: return {Kind::Failed, u"", runtime::ToCoreText(response.error)};
    case HttpResponse::Kind::NotModified:
        if (haveFetchedText) return {Kind::NotModified};
        return {Kind::Failed, u"", u"der Server meldete „nicht geändert“ ohne Anfrage danach"};
    case HttpResponse::Kind::Ok: break;
    }
    const std::u16string page = check::DecodePage(Narrow(response.contentType), response.body, DecodeCodePage);
    return {Kind::Fetched, check::VisibleText(page), u"", runtime::ToCoreText(response.etag), runtime::ToCoreText(response.lastModified)};
}

}  // namespace orvelle::abgleich
