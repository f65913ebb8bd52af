#pragma once
// Files read and written as lines: the engine-file reader run over a file, the settings
// file's whole-line reads and the writers' line writes. The line rules are the line
// reader's (text/line_reader.h); this is where they meet the disk.
#include <string>
#include <vector>

#include "platform/confined_folder.h"
#include "text/line_reader.h"

namespace quarlen {

// Runs the reader over a file (program-form path). Returns false, doing nothing, when no
// file is there; throws IoError when it cannot be read.
bool ReadEngineFile(const std::string& path, const ReaderSettings& settings);

// Whole-line reads of a file; a missing or unreadable file throws IoError.
std::vector<std::string> ReadWholeLines(const std::string& path);

// Replaces the file's contents with the lines, each followed by CR LF, as
// ConfinedFolder::replaceFile does (`path` below `folder`). Throws IoError when the file
// cannot be written; the old contents then stay whole.
void WriteLines(const ConfinedFolder& folder, const std::string& path,
                const std::vector<std::string>& lines);

}  // namespace quarlen
