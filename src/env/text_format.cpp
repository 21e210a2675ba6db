/*
 * Converts the wide template and arguments to core text, lets core::FormatText fill them in, and
 * converts the result back to wide text.
 */
#include "env/text_format.h"

#include "core/text_format.h"
#include "runtime/wide_text.h"

#include <vector>

namespace orvelle::env {

std::wstring FormatText(const std::wstring& tmpl, std::initializer_list<std::wstring> args) {
    std::vector<std::u16string> coreArgs;
    coreArgs.reserve(args.size());
    for (const std::wstring& arg : args) coreArgs.push_back(runtime::ToCoreText(arg));
    return runtime::ToWideText(core::FormatText(runtime::ToCoreText(tmpl), coreArgs));
}

}  // namespace orvelle::env
