#pragma once
// The check from the command line: loads an engine folder's files the way the window does
// (without backups, settings file or window), checks it and prints one line per problem.
#include <iosfwd>
#include <string>

namespace quarlen {

// Exit status: 0 when nothing is broken (notes allowed), 1 when something is, 2 when the
// folder cannot be checked at all or its roster or motif could not be read (refused as a
// link out of the folder, unreadable, empty, not text). The report goes to `out` in the
// English caption set; what stopped a file's load, and each file not read and why, to `err`.
int RunCheckCommand(const std::string& engineFolder, std::ostream& out, std::ostream& err);

}  // namespace quarlen
