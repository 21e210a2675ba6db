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
    const std::u16string bare = RemoveEvery(RemoveEvery(lowerCase(address), u"ftp://"), u"http://");
    return GetField(bare, 1, u"/", false);
}

}  // namespace orvelle::core
