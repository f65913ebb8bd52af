#include "app/kept_write.h"

#include "platform/files.h"

namespace quarlen {

void WriteKeptChanges(const ConfinedFolder& folder, const std::string& path, KeptFile& kept,
                      const std::vector<KeyChange>& changes, const std::vector<ListChange>& lists,
                      bool blankBeforeNewSection, const NoteAsLoaded& note) {
    if (changes.empty() && lists.empty()) {
        folder.replaceFile(path, kept.bytes);
        return;
    }
    std::string bytes = ChangedText(kept, changes, lists, blankBeforeNewSection);
    folder.replaceFile(path, bytes);

    // The file now holds the page: note it as a load of it would.
    KeptFile saved;
    saved.path = kept.path;
    note(bytes, saved);
    saved.keep(std::move(bytes));
    kept = std::move(saved);
}

}  // namespace quarlen
