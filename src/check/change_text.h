#pragma once
// A change as plain text, for readers that show no HTML (a mail's text part): the words deleted
// as "[-alt-]", the words inserted as "{+neu+}", a folded run's size before its words. It reads
// ChangeHtml's own fragment, so the text and the HTML of one change can never tell it apart.
#include <string>
#include <string_view>

namespace orvelle::check {

std::u16string ChangeText(std::u16string_view changeHtml);

}  // namespace orvelle::check
