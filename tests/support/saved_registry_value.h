#pragma once
// A value of the current user's registry, put back as it was when the test ends: the text it held,
// or no value at all. For tests that must change a value the user may have set (the Run entry).
#include "settings/registry_values.h"

#include <optional>
#include <string>
#include <utility>

namespace orvelle::testing {

class SavedRegistryValue {
public:
    SavedRegistryValue(std::wstring path, std::wstring name)
        : path_(std::move(path)), name_(std::move(name)) {
        if (settings::RegValueExists(HKEY_CURRENT_USER, path_, name_))
            text_ = settings::ReadRegString(HKEY_CURRENT_USER, path_, name_);
    }
    ~SavedRegistryValue() {
        if (text_)
            settings::WriteRegValue(HKEY_CURRENT_USER, path_, name_, *text_);
        else
            settings::DeleteRegValue(HKEY_CURRENT_USER, path_, name_);
    }
    SavedRegistryValue(const SavedRegistryValue&) = delete;
    SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;

private:
    std::wstring path_, name_;
    std::optional<std::wstring> text_;
};

}  // namespace orvelle::testing
