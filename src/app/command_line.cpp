#include "app/command_line.h"

#include "core/command_line.h"
#include "runtime/utf16_text.h"

namespace orvelle::app {

std::wstring CommandLineArguments(const std::wstring& commandLine) {
    return runtime::ToWide(core::CommandLineArguments(runtime::ToU16(commandLine)));
}

bool IsAutostartSwitch(const std::wstring& arguments) {
    return core::IsAutostartSwitch(runtime::ToU16(arguments));
}

}  // namespace orvelle::app
