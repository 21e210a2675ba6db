/*
 * Builds the fetcher's proxy from the HTTP row of the connection values, as host:port text plus
 * the stored login.
 */
#include "abgleich/proxy_setting.h"

#include "runtime/wide_text.h"
#include "check/proxy_host.h"
#include "core/port_rules.h"

namespace orvelle::abgleich {

ProxySetting HttpProxyOf(const core::ConnectionSettings& connection) {
    ProxySetting proxy;
    const std::u16string host = check::ProxyHostOfName(connection.proxyName[core::kHttpRow]);
    // With no host the whole setting stays default, so the login and password are not copied
    // either.
    if (host.empty()) return proxy;
    proxy.server = runtime::ToWideText(host) + L":" +
                   runtime::ToWideText(core::ValidatedPortText(connection.proxyPort[core::kHttpRow]));
    proxy.loginName = runtime::ToWideText(connection.loginName);
    proxy.password = runtime::ToWideText(connection.password);
    return proxy;
}

}  // namespace orvelle::abgleich
