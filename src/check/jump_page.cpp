#include "check/jump_page.h"

#include "check/report_html.h"
#include "check/web_address.h"

namespace orvelle::check {

std::u16string JumpPage(std::u16string_view reportName, std::u16string_view anchor) {
    // The anchor is one of the report's ids: letters, digits and "-" only, as EntryAnchor makes it.
    std::u16string target = PercentEncodeUrl(reportName);
    std::u16string id;
    for (char16_t c : anchor)
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-') id += c;
    if (!id.empty()) target += u"#" + id;
    const std::u16string escaped = EscapeHtml(target);
    return u"<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
           u"<meta http-equiv=\"refresh\" content=\"0; url=" + escaped + u"\">\n"
           u"<title>Orvelle-Abgleich: Bericht</title>\n</head>\n<body>\n<p><a href=\"" + escaped +
           u"\">Zum Bericht</a></p>\n</body>\n</html>\n";
}

}  // namespace orvelle::check
