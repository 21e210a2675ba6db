#include "env/text_format.h"

#include "core/text_format.h"
#include "runtime/utf16_text.h"

#include <vector>

namespace orvelle::env {

std::wstring FormatText(const std::wstring& tmpl, std::initializer_list<std::wstring> args) {
    std::vector<std::u16string> coreArgs;
    coreArgs.reserve(args.size());
    for (const std::wstring& arg : args) coreArgs.push_back(runtime::ToU16(arg));
    return runtime::ToWide(core::FormatText(runtime::ToU16(tmpl), coreArgs));
}

}  // namespace orvelle::env
