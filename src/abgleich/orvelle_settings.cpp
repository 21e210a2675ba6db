#include "abgleich/orvelle_settings.h"

#include "runtime/wide_text.h"
#include "core/watch_list_text.h"
#include "product.h"
#include "runtime/registry_key.h"
#include "watchlist/track_list_value.h"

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
    // Through Orvelle's own reader: a list Orvelle reads (stored as another registry type, say) is
    // the companion's list too.
    std::u16string stored;
    watchlist::TrackListValue value;
    settings.entries = core::ParseWatchListText(watchlist::ReadTrackListText(stored, value));
    settings.connection = core::ReadConnectionSettings(read);
    return settings;
}

}  // namespace orvelle::abgleich
