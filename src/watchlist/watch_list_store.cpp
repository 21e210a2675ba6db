#include "watchlist/watch_list_store.h"

#include "core/scrambler.h"
#include "core/watch_list_text.h"
#include "settings/random_generator.h"
#include "settings/settings_store.h"
#include "watchlist/watch_list_view.h"

namespace orvelle::watchlist {
namespace {

struct StoreBuffers {
    std::u16string plain;
    std::u16string stored;
};

StoreBuffers& Buffers() {
    static StoreBuffers buffers;
    return buffers;
}

}  // namespace

void SaveWatchList(const core::WatchList& model) {
    StoreBuffers& buffers = Buffers();
    core::ComposeWatchListText(model.Entries(), buffers.plain);
    settings::SeedRandomFromTimeOfDay();
    core::ScrambleTextInto(buffers.plain, settings::SharedRandom(), buffers.stored);
    settings::SaveText(kTrackListKey, buffers.stored);
}

std::u16string ReadStoredListText() {
    StoreBuffers& buffers = Buffers();
    if (!settings::ReadText(kTrackListKey, buffers.stored)) buffers.stored.clear();
    std::u16string plain;
    core::UnscrambleTextInto(buffers.stored, plain);
    return plain;
}

void LoadWatchList(const EntryEditor& editor) {
    editor.model->Load(core::ParseWatchListText(ReadStoredListText()));
    ShowWatchList(editor);
    if (!editor.model->Empty()) EnableEntryEditor(editor, true);
    ShowCurrentEntry(editor);
}

}  // namespace orvelle::watchlist
