/*
 * Resolves a redirect's Location against the address that answered it using shlwapi's UrlCombineW,
 * then parses the result again and refuses a step from https down to http.
 */
#include "abgleich/redirect_target.h"

#include "runtime/wide_text.h"

#include <windows.h>
#include <shlwapi.h>

namespace orvelle::abgleich {

std::wstring AddressWithoutLogin(const check::UrlParts& parts) {
    // The port is always written out, even the default one, and a login never is.
    return runtime::ToWideText((parts.secure ? u"https://" : u"http://") + parts.host + u":" +
                               runtime::ToCoreText(std::to_wstring(parts.port)) + parts.target);
}

std::optional<check::UrlParts> RedirectTarget(const check::UrlParts& from, const std::wstring& location) {
    if (location.empty()) return std::nullopt;
    const std::wstring base = AddressWithoutLogin(from);
    DWORD length = 0;
    wchar_t probe = 0;
    // The first call, with a one-character buffer, only asks for the length needed; a length of 0
    // or over 65536 characters is refused.
    UrlCombineW(base.c_str(), location.c_str(), &probe, &length, 0);
    if (length == 0 || length > 0x10000) return std::nullopt;
    // One extra character leaves room for the terminator; afterwards size holds the length without
    // it, and the string is cut to that.
    std::wstring combined(length + 1, L'\0');
    DWORD size = static_cast<DWORD>(combined.size());
    if (FAILED(UrlCombineW(base.c_str(), location.c_str(), combined.data(), &size, 0))) return std::nullopt;
    combined.resize(size);
    // A host beyond ASCII is no valid Location: no conversion is offered for it.
    check::ParsedUrl parsed = check::ParseHttpUrl(runtime::ToCoreText(combined), {});
    if (!parsed.parts || (from.secure && !parsed.parts->secure)) return std::nullopt;
    return parsed.parts;
}

}  // namespace orvelle::abgleich
