#pragma once
// The save of a kept engine file whose keys (and carried lists) the player may have
// changed: the file goes back as it was read, with the changes put in.
#include <functional>
#include <string>
#include <vector>

#include "platform/confined_folder.h"
#include "text/kept_file.h"

namespace quarlen {

// Notes in `saved` what a load of `bytes` would: the lines the reader notes, then what the
// page holds for each key.
using NoteAsLoaded = std::function<void(const std::string& bytes, KeptFile& saved)>;

// Writes `path` (below `folder`) as `kept` holds it with `changes` and `lists` put in (see
// ChangedText). After a write that changed something, `kept` is the file as written, noted by
// `note`; a write without changes gives back the bytes as read. A failed write throws IoError and
// leaves `kept` as it was.
void WriteKeptChanges(const ConfinedFolder& folder, const std::string& path, KeptFile& kept,
                      const std::vector<KeyChange>& changes, const std::vector<ListChange>& lists,
                      bool blankBeforeNewSection, const NoteAsLoaded& note);

}  // namespace quarlen
