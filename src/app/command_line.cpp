/*
 * Wide-text wrappers over the core command-line functions: each converts its input to core text
 * and calls the core function, converting the result back to wide text where there is one.
 */
#include "app/command_line.h"

#include "core/command_line.h"
#include "runtime/wide_text.h"

namespace orvelle::app {

std::wstring CommandLineArguments(const std::wstring& commandLine) {
    return runtime::ToWideText(core::CommandLineArguments(runtime::ToCoreText(commandLine)));
}

bool IsAutostartSwitch(const std::wstring& arguments) {
    return core::IsAutostartSwitch(runtime::ToCoreText(arguments));
}

}  // namespace orvelle::app
