// The archive reader of a build without the archive library (the Windows build, for which no
// package of it is to be had here): every archive is refused with that reason, so the rest
// of the installation works and says why an archive cannot be read.
#include "install/archive_reader.h"

namespace quarlen::install {

struct ArchiveReader::State {};
struct ArchiveReader::FolderState {};

ArchiveReader::ArchiveReader(const std::string& archive) : archive_(archive) {
    throw Refusal(archive, "", "install.why.unreadable", "this build reads no archives");
}
ArchiveReader::~ArchiveReader() = default;

bool ArchiveReader::next(Entry&) {
    return false;
}
std::size_t ArchiveReader::read(void*, std::size_t) {
    return 0;
}
std::uint64_t ArchiveReader::archiveSize() const {
    return 0;
}
std::uint64_t ArchiveReader::position() const {
    return 0;
}

}  // namespace quarlen::install
