#pragma once
// One check's look at a page: its visible text, a "not modified", a failure, or the word that
// this address cannot be checked.
#include "abgleich/http_fetcher.h"
#include "check/page_check.h"
#include "check/page_state.h"
#include "check/web_address.h"

namespace orvelle::abgleich {

check::FetchOutcome FetchPage(HttpFetcher& fetcher, const check::WebAddress& address, const check::PageState& state,
                              bool haveFetchedText);

}  // namespace orvelle::abgleich
