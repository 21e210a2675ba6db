#pragma once
// The core's text templates (core/text_format.h) for the wide texts of the About dialog.
#include <initializer_list>
#include <string>

namespace orvelle::env {

// core::FormatText: placeholders "%1" to "%10" filled, then backslash escapes expanded.
std::wstring FormatText(const std::wstring& tmpl, std::initializer_list<std::wstring> args = {});

}  // namespace orvelle::env
