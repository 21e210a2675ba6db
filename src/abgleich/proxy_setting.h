#pragma once
// The HTTP proxy Orvelle's connection values name, as the fetcher uses it.
#include "abgleich/http_fetcher.h"
#include "core/connection_settings.h"

namespace orvelle::abgleich {

// The host of the HTTP row's name field with the port of its port field (1..32767, anything
// else 8080, as Orvelle's own field keeps it) and the stored login; no server when the name
// field names no host.
ProxySetting HttpProxyOf(const core::ConnectionSettings& connection);

}  // namespace orvelle::abgleich
