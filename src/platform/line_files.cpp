/*
 * Joins the text line rules to whole-file disk access: a read holds the entire file in memory
 * before it is split, and a write goes through ConfinedFolder::replaceFile.
 */
#include "platform/line_files.h"

#include "platform/files.h"

namespace quarlen {

bool ReadEngineFile(const std::string& path, const ReaderSettings& settings) {
    if (!FileExists(path)) return false;
    std::string bytes = ReadFile(path);
    ReadEngineText(bytes, settings, path);
    return true;
}

std::vector<std::string> ReadWholeLines(const std::string& path) {
    return SplitLines(ReadFile(path));
}

void WriteLines(const ConfinedFolder& folder, const std::string& path,
                const std::vector<std::string>& lines) {
    folder.replaceFile(path, JoinLines(lines));
}

}  // namespace quarlen
