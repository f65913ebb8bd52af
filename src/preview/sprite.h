#pragma once
// The engine's sprite archive of this release: a fixed 512-byte header, then a linked list
// of sub-files, each a 32-byte header (next sub-file, length, axis, group and number, link,
// palette flag) and an 8-bit run-length encoded picture with, unless it shares the palette
// of the sprite before it, its own 256-colour palette in its last 768 bytes. A sub-file of
// length 0 is the same picture as an earlier sprite.
//
// The archive walks the list only as far as a search needs and decodes only the pictures
// asked for, so a portrait near the start of a large character file costs little.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/confined_folder.h"
#include "preview/canvas.h"

namespace quarlen::sprites {

// A file that is not a sprite archive of this release, or one that is damaged or cut
// short. The message says what is wrong, and where.
class SpriteError : public std::runtime_error {
  public:
    explicit SpriteError(const std::string& what) : std::runtime_error(what) {}
};

using Palette = std::array<Rgb, 256>;

struct Picture {
    int group = 0, number = 0;
    int axisX = 0, axisY = 0;  // the point placed at a sprite's position
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height colour indexes; 0 is see-through
    Palette palette{};
    std::uint64_t dataOffset = 0;  // where its picture data starts in the file
};

// Where an archive's bytes come from.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Exactly `n` bytes at `offset`; the caller keeps within size().
    virtual void read(std::uint64_t offset, std::size_t n, std::uint8_t* out) = 0;
    // Lets go of what it holds open; the next read opens it again.
    virtual void release() {}
};

class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t size() const override { return bytes_.size(); }
    void read(std::uint64_t offset, std::size_t n, std::uint8_t* out) override;

  private:
    std::string bytes_;
};

// A file below a folder, opened with the folder's confinement (a link that leads out of it is
// refused, one that stays inside is followed) and read through a window of its bytes so that
// walking the sub-file headers costs few reads. Throws IoError naming the file when it cannot
// be opened or read.
class FileSource : public ByteSource {
  public:
    FileSource(std::shared_ptr<const ConfinedFolder> folder, std::string path);
    std::uint64_t size() const override { return size_; }
    void read(std::uint64_t offset, std::size_t n, std::uint8_t* out) override;
    void release() override { file_.reset(); }

  private:
    const FileReader& file();

    std::shared_ptr<const ConfinedFolder> folder_;
    std::string path_;
    std::optional<FileReader> file_;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;
};

class SpriteArchive {
  public:
    // Checks the header; throws SpriteError when the bytes are not a version 1 archive.
    explicit SpriteArchive(std::unique_ptr<ByteSource> source);

    // The sprite numbered (group, number), decoded, or nothing when the archive has none.
    // Throws SpriteError when the list or a picture on the way is damaged.
    std::optional<Picture> find(int group, int number);

    // Every sprite in file order (decodes all of them).
    std::size_t count();
    Picture picture(std::size_t index);

    void release() { source_->release(); }

  private:
    struct Entry {
        std::uint64_t offset = 0;  // of its header
        std::uint32_t next = 0, length = 0;
        int axisX = 0, axisY = 0, group = 0, number = 0;
        std::uint16_t link = 0;
        bool samePalette = false;
    };
    bool walkOne();  // reads the next sub-file header; false at the end of the list
    std::size_t resolveLink(std::size_t index) const;
    const Palette& paletteOf(std::size_t index);
    Picture decode(std::size_t index);

    std::unique_ptr<ByteSource> source_;
    std::uint64_t declared_ = 0;    // images the header announces
    std::uint64_t nextOffset_ = 0;  // of the next header to read, 0 at the end
    std::vector<Entry> entries_;
    std::map<std::size_t, Palette> palettes_;
};

}  // namespace quarlen::sprites
