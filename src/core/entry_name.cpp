#include "core/entry_name.h"

#include "core/get_field.h"

namespace orvelle::core {
namespace {

std::u16string RemoveEvery(std::u16string_view text, std::u16string_view part) {
    std::u16string result;
    size_t start = 0;
    for (size_t found; (found = text.find(part, start)) != std::u16string_view::npos;
         start = found + part.size()) {
        result.append(text, start, found - start);
    }
    result.append(text.substr(start));
    return result;
}

}  // namespace

std::u16string DeriveEntryName(std::u16string_view address, const LowerCaseMapping& lowerCase) {
    // https:// goes too: nearly every link is https today, and every one of them would otherwise
    // be named "https:".
    const std::u16string bare = RemoveEvery(
        RemoveEvery(RemoveEvery(lowerCase(address), u"ftp://"), u"http://"), u"https://");
    return GetField(bare, 1, u"/", false);
}

}  // namespace orvelle::core
