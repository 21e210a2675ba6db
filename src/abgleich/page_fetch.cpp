/*
 * Turns a watch address into one fetch outcome. Non-web and ftp addresses end without a request;
 * web addresses are parsed with hosts converted to ASCII and fetched through the HttpFetcher into
 * a VisibleTextSink, which decodes by the response's content type and keeps only visible text.
 * Stored validators go out only when a fetched text exists, and the response kind picks the
 * outcome: a failure marked with whether a server answered, not modified, or fetched text with new
 * validators and the truncation flag.
 */
#include "abgleich/page_fetch.h"

#include "abgleich/host_to_ascii.h"
#include "runtime/wide_text.h"
#include "check/page_encoding.h"
#include "check/url_parts.h"
#include "check/utf8_bytes.h"
#include "check/visible_text.h"

#include <windows.h>

#include <optional>

namespace orvelle::abgleich {
namespace {

// Empty input gives empty text whatever the code page; an invalid code page, more than INT_MAX
// bytes, or a zero-length conversion gives nullopt. The first call measures, the second fills.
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

// The page turned into its visible text as it arrives: only the text is kept, never the HTML.
class VisibleTextSink : public BodySink {
public:
    // Begin must run before Append, which dereferences the decoder only Begin creates; Finish
    // works without it.
    void Begin(const std::wstring& contentType) override { decoder_.emplace(Narrow(contentType), DecodeCodePage); }
    void Append(std::string_view bytes) override { text_.Append(decoder_->Append(bytes)); }
    std::u16string Finish() {
        if (decoder_) text_.Append(decoder_->Finish());
        return text_.Finish();
    }

private:
    std::optional<check::PageDecoder> decoder_;
    check::VisibleTextBuilder text_;
};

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
    check::ParsedUrl parsed = check::ParseHttpUrl(address.url, HostToAscii);
    // An unparsable address fails with the parser's own error text, before any request.
    if (!parsed.parts) return {Kind::Failed, u"", parsed.error};
    VisibleTextSink sink;
    HttpRequest request;
    request.parts = std::move(*parsed.parts);
    // The address the system's proxy rules judge, without the login: a proxy script never sees it.
    request.url = runtime::ToWideText((request.parts.secure ? u"https://" : u"http://") + request.parts.host + u":" +
                                      runtime::ToCoreText(std::to_wstring(request.parts.port)) + request.parts.target);
    request.body = &sink;
    // Validators only with the text they stand for: a 304 must have something to keep.
    if (haveFetchedText) {
        request.etag = runtime::ToWideText(state.etag);
        request.lastModified = runtime::ToWideText(state.lastModified);
    }
    const HttpResponse response = fetcher.Fetch(request);
    switch (response.kind) {
    case HttpResponse::Kind::Failed: {
        check::FetchOutcome failed{Kind::Failed, u"", runtime::ToCoreText(response.error)};
        // A nonzero status marks that a server answered, for instance with an error code.
        failed.serverAnswered = response.status != 0;
        return failed;
    }
    case HttpResponse::Kind::NotModified:
        if (haveFetchedText) return {Kind::NotModified};
        // A 304 to a request that carried no validators counts as a failure.
        return {Kind::Failed, u"", u"der Server meldete „nicht geändert“ ohne Anfrage danach"};
    case HttpResponse::Kind::Ok: break;
    }
    // Finish flushes what the decoder still holds; it runs only for an Ok response.
    check::FetchOutcome outcome{Kind::Fetched, sink.Finish(), u"", runtime::ToCoreText(response.etag),
                                runtime::ToCoreText(response.lastModified)};
    outcome.truncated = response.truncated;
    return outcome;
}

}  // namespace orvelle::abgleich
