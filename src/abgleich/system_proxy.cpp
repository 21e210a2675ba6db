#include "abgleich/system_proxy.h"

namespace orvelle::abgleich {
namespace {

// The strings of the user's configuration belong to the caller, who frees them with GlobalFree.
class UserProxyConfig {
public:
    UserProxyConfig() { valid_ = WinHttpGetIEProxyConfigForCurrentUser(&config_) != FALSE; }
    ~UserProxyConfig() {
        if (config_.lpszAutoConfigUrl) GlobalFree(config_.lpszAutoConfigUrl);
        if (config_.lpszProxy) GlobalFree(config_.lpszProxy);
        if (config_.lpszProxyBypass) GlobalFree(config_.lpszProxyBypass);
    }
    UserProxyConfig(const UserProxyConfig&) = delete;
    UserProxyConfig& operator=(const UserProxyConfig&) = delete;
    bool Valid() const { return valid_; }
    const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& Get() const { return config_; }

private:
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config_{};
    bool valid_ = false;
};

// The script's or the detection's answer for the url; false when there is none. viaProxy tells
// whether the answer names a proxy (it may say "direct").
bool ApplyAutomaticProxy(HINTERNET session, HINTERNET request, const std::wstring& url,
                         const WINHTTP_CURRENT_USER_IE_PROXY_CONFIG& config, bool& viaProxy) {
    WINHTTP_AUTOPROXY_OPTIONS options{};
    if (config.lpszAutoConfigUrl) {
        options.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = config.lpszAutoConfigUrl;
    } else {
        options.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    options.fAutoLogonIfChallenged = TRUE;
    WINHTTP_PROXY_INFO info{};
    if (!WinHttpGetProxyForUrl(session, url.c_str(), &options, &info)) return false;
    viaProxy = info.dwAccessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY && info.lpszProxy && *info.lpszProxy &&
               WinHttpSetOption(request, WINHTTP_OPTION_PROXY, &info, sizeof(info));
    if (info.lpszProxy) GlobalFree(info.lpszProxy);
    if (info.lpszProxyBypass) GlobalFree(info.lpszProxyBypass);
    return true;
}

}  // namespace

bool ApplySystemProxy(HINTERNET session, HINTERNET request, const std::wstring& url) {
    UserProxyConfig user;
    if (!user.Valid()) return false;
    const auto& config = user.Get();
    bool viaProxy = false;
    if ((config.fAutoDetect || config.lpszAutoConfigUrl) && ApplyAutomaticProxy(session, request, url, config, viaProxy))
        return viaProxy;
    if (config.lpszProxy && *config.lpszProxy) {
        WINHTTP_PROXY_INFO info{};
        info.dwAccessType = WINHTTP_ACCESS_TYPE_NAMED_PROXY;
        info.lpszProxy = config.lpszProxy;
        info.lpszProxyBypass = config.lpszProxyBypass;
        return WinHttpSetOption(request, WINHTTP_OPTION_PROXY, &info, sizeof(info)) != FALSE;
    }
    return false;
}

}  // namespace orvelle::abgleich
