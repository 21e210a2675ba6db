#include "watchlist/watch_list_store.h"

#include "core/scrambler.h"
#include "core/watch_list_text.h"
#include "settings/random_generator.h"
#include "settings/settings_store.h"
#include "watchlist/track_list_value.h"
#include "watchlist/watch_list_view.h"

namespace orvelle::watchlist {
namespace {

struct StoreBuffers {
    std::u16string plain;
    std::u16string stored;
    TrackListValue loaded;  // what was stored before the first save of this run
};

StoreBuffers& Buffers() {
    static StoreBuffers buffers;
    return buffers;
}

// Before the first save over a value that did not read cleanly, the old value is kept once,
// unchanged; an existing copy is never overwritten.
void KeepDamagedValue(TrackListValue& loaded) {
    if (!loaded.present || loaded.clean) return;
    if (!settings::HasValue(kTrackListBackupKey)) {
        settings::SaveRawValue(kTrackListBackupKey, loaded.type, loaded.raw.data(),
                               static_cast<unsigned long>(loaded.raw.size()));
    }
    loaded = TrackListValue{};
}

}  // namespace

void SaveWatchList(const core::WatchList& model) {
    StoreBuffers& buffers = Buffers();
    KeepDamagedValue(buffers.loaded);
    core::ComposeWatchListText(model.Entries(), buffers.plain);
    settings::SeedRandomFromTimeOfDay();
    core::ScrambleTextInto(buffers.plain, settings::SharedRandom(), buffers.stored);
    settings::SaveText(kTrackListKey, buffers.stored);
}

std::u16string ReadStoredListText() {
    StoreBuffers& buffers = Buffers();
    return ReadTrackListText(buffers.stored, buffers.loaded);
}

void LoadWatchList(const EntryEditor& editor) {
    editor.model->Load(core::ParseWatchListText(ReadStoredListText()));
    ShowWatchList(editor);
    if (!editor.model->Empty()) EnableEntryEditor(editor, true);
    ShowCurrentEntry(editor);
}

}  // namespace orvelle::watchlist
