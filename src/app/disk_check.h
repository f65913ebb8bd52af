#pragma once
// What the program last read from or wrote to each engine file, so a save can tell that
// someone else (a text editor, another copy of the program, the engine) changed the file
// in between. The contents are compared, not the time stamp: an editor may keep the time,
// and a copy made in the same second has the same one.
#include <string>

namespace quarlen {

class Program;

// The file as it is on disk now is what the pages were read from or written to.
void NoteOnDisk(Program& p, const std::string& path);
// Whether the file differs from what was noted; false for a file never noted.
bool ChangedOnDisk(Program& p, const std::string& path);

}  // namespace quarlen
