#include "abgleich/orvelle_settings.h"

#include "runtime/wide_text.h"
#include "core/scrambler.h"
#include "core/watch_list_text.h"
#include "product.h"
#include "runtime/registry_key.h"

#include <windows.h>

namespace orvelle::abgleich {

OrvelleSettings ReadOrvelleSettings() {
    runtime::RegistryKey key;
    const std::wstring path = std::wstring(L"Software\\") + product::kMaker + L"\\" + product::kSettingsSection;
    key.Open(HKEY_CURRENT_USER, path, KEY_READ);  // on failure every value reads as its default
    const core::StoredValueReader read = [&](std::u16string_view name, std::u16string_view fallback) {
        std::wstring value(fallback.begin(), fallback.end());
        if (key) key.QueryStringValue(runtime::ToWideText(name), value);
        return runtime::ToCoreText(value);
    };
    OrvelleSettings settings;
    settings.entries = core::ParseWatchListText(core::UnscrambleText(read(u"TrackList", u"")));
    settings.connection = core::ReadConnectionSettings(read);
    return settings;
}

}  // namespace orvelle::abgleich
