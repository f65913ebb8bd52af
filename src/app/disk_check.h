#pragma once
// What the program last read from or wrote to each engine file, so a save can tell that
// someone else (a text editor, another copy of the program, the engine) changed the file
// in between. The contents are compared, not the time stamp: an editor may keep the time,
// and a copy made in the same second has the same one.
//
// The readers and writers of the engine files note the bytes they read or wrote as they
// go (ReadEngineFile, ReplaceEngineFile), so the account costs no second read of a file;
// a load or save that did not note its file reads it once afterwards (NoteOnDisk).
#include <cstdint>
#include <string>
#include <string_view>

namespace quarlen {

class Program;

// The file as it is on disk now is what the pages were read from or written to.
void NoteOnDisk(Program& p, const std::string& path);
// Whether the file differs from what was noted; false for a file never noted.
bool ChangedOnDisk(Program& p, const std::string& path);

// The point reached in the account: NoteOnDiskUnlessNoted(p, path, mark) reads the file only
// when nothing was noted for it after the mark.
using NoteMark = std::uint64_t;
NoteMark NotesSoFar(Program& p);
void NoteOnDiskUnlessNoted(Program& p, const std::string& path, NoteMark since);

// An engine file read whole through the engine folder, its bytes noted as what is on disk.
std::string ReadEngineFile(Program& p, const std::string& path);
// An engine file replaced through the engine folder (ConfinedFolder::replaceFile), the bytes
// noted as what is on disk once they are there.
void ReplaceEngineFile(Program& p, const std::string& path, const std::string& bytes);

}  // namespace quarlen
