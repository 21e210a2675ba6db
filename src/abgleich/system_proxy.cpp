#include "abgleich/system_proxy.h"

#include <memory>
#include <mutex>
#include <optional>

namespace orvelle::abgleich {
namespace {

// Reading the user's settings and, above all, an automatic detection that finds nothing (it asks
// the network's DHCP and DNS for a configuration script) cost far more than a request to a page
// that answers 304. Both are remembered for this long, for every request of every thread.
constexpr ULONGLONG kRememberMs = 60'000;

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


// The user's settings as last read, and whether the automatic proxy last failed, shared by the
// threads that fetch at once.
class RememberedSettings {
public:
    // The settings, read afresh when older than kRememberMs; never null.
    std::shared_ptr<const UserProxyConfig> Config() {
        std::lock_guard lock(mutex_);
        const ULONGLONG now = GetTickCount64();
        if (!config_ || now - readAt_ > kRememberMs) {
            config_ = std::make_shared<const UserProxyConfig>();
            readAt_ = now;
        }
        return config_;
    }
    bool AutomaticFailedLately() {
        std::lock_guard lock(mutex_);
        return failedAt_ && GetTickCount64() - *failedAt_ <= kRememberMs;
    }
    void AutomaticFailed() {
        std::lock_guard lock(mutex_);
        failedAt_ = GetTickCount64();
    }

private:
    std::mutex mutex_;
    std::shared_ptr<const UserProxyConfig> config_;
    ULONGLONG readAt_ = 0;
    std::optional<ULONGLONG> failedAt_;
};

RememberedSettings& Remembered() {
    static RememberedSettings settings;
    return settings;
}

}  // namespace

bool ApplySystemProxy(HINTERNET session, HINTERNET request, const std::wstring& url) {
    const std::shared_ptr<const UserProxyConfig> user = Remembered().Config();
    if (!user->Valid()) return false;
    const auto& config = user->Get();
    if ((config.fAutoDetect || config.lpszAutoConfigUrl) && !Remembered().AutomaticFailedLately()) {
        bool viaProxy = false;
        if (ApplyAutomaticProxy(session, request, url, config, viaProxy)) return viaProxy;
        Remembered().AutomaticFailed();
    }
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
