#pragma once
// A page that only leads the browser on to an entry of the report. The shell opens a local file
// by its path, and a "#anchor" after it does not survive that: on Windows a file URL loses it, and
// Wine's winebrowser looks for a file whose name ends in "#anchor" and hands the browser an
// address it cannot read. This page is opened by its plain path instead and moves on to
// "bericht.htm#anchor" by itself (a meta refresh, no script), with a link for a browser that
// does not.
#include <string>
#include <string_view>

namespace orvelle::check {

// reportName: the report's file name beside this page; anchor: the entry's id.
std::u16string JumpPage(std::u16string_view reportName, std::u16string_view anchor);

}  // namespace orvelle::check
