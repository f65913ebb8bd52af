/*
 * Reads palette pictures out of a sprite archive held in memory or in a file. SpriteArchive takes
 * its bytes from a ByteSource, checks the file header when it is built, then lists the chained
 * sub-files one header at a time, only as far as a lookup needs. Decoding follows links back to
 * the entry that holds the picture, finds the palette that applies and expands the runs into rows.
 * MemorySource tests no range itself, so offsets and lengths are checked against the source's size
 * before they are used.
 */
#include "preview/sprite.h"

#include <algorithm>
#include <cstring>

namespace quarlen::sprites {

namespace {

constexpr std::uint64_t kFileHeader = 32;  // the header fields this reader needs
constexpr std::uint64_t kSubHeader = 32;
constexpr std::uint64_t kPictureHeader = 128;
constexpr std::uint64_t kPaletteBytes = 768;
constexpr std::size_t kWindow = 64 * 1024;
constexpr std::uint32_t kMaxSide = 4096;
// Tighter than the side limit alone: 4096 x 4096 passes kMaxSide but is refused here.
constexpr std::uint64_t kMaxPixels = 4096 * 2048;

// A picture's run bytes, taken a window at a time.
class RunReader {
  public:
    RunReader(ByteSource& source, std::uint64_t start, std::uint64_t length)
        : source_(source), at_(start), left_(length) {}
    // Index and buffer size both start at 0, so the first call fills the window. False means that
    // all `length` bytes were handed out.
    bool next(std::uint8_t& b) {
        if (i_ == buf_.size()) {
            if (left_ == 0) return false;
            std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left_, kWindow));
            buf_.resize(n);
            source_.read(at_, n, buf_.data());
            at_ += n;
            left_ -= n;
            i_ = 0;
        }
        b = buf_[i_++];
        return true;
    }

  private:
    ByteSource& source_;
    std::uint64_t at_, left_;
    std::vector<std::uint8_t> buf_;
    std::size_t i_ = 0;
};

std::uint32_t U16(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8);
}
// The cast through 16 bits keeps the sign: bytes FF FF give -1, not 65535.
int S16(const std::uint8_t* b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(U16(b)));
}
std::uint32_t U32(const std::uint8_t* b) {
    return U16(b) | (U16(b + 2) << 16);
}

std::string At(std::uint64_t offset) {
    return "byte " + std::to_string(offset);
}

}  // namespace

// The caller must keep offset + n within the held bytes.
void MemorySource::read(std::uint64_t offset, std::size_t n, std::uint8_t* out) {
    std::memcpy(out, bytes_.data() + offset, n);
}

FileSource::FileSource(std::shared_ptr<const ConfinedFolder> folder, std::string path)
    : folder_(std::move(folder)), path_(std::move(path)) {
    size_ = file().size();
}

// Opens the file on first use and keeps the reader; if opening throws, file_ stays empty and the
// next call tries again.
const FileReader& FileSource::file() {
    if (!file_) file_.emplace(folder_->openForRead(path_));
    return *file_;
}

void FileSource::read(std::uint64_t offset, std::size_t n, std::uint8_t* out) {
    // Only a request lying wholly inside the window is served from it; one that straddles its end
    // loads a new window starting at its own offset.
    if (offset >= windowStart_ && offset + n <= windowStart_ + window_.size()) {
        std::memcpy(out, window_.data() + (offset - windowStart_), n);
        return;
    }
    if (n > kWindow) {
        file().read(offset, n, out);
        return;
    }
    // Near the end of the file the window shrinks: size 70000 and offset 65000 load 5000 bytes.
    // The copy below relies on offset + n staying within size_, which makes count at least n.
    std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, size_ - offset));
    window_.resize(count);
    windowStart_ = offset;
    file().read(offset, count, window_.data());
    std::memcpy(out, window_.data(), n);
}

SpriteArchive::SpriteArchive(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {
    std::uint64_t size = source_->size();
    if (size < kFileHeader) throw SpriteError("too short to be a sprite file");
    std::uint8_t h[kFileHeader];
    source_->read(0, sizeof h, h);
    // Bytes 12 to 15 hold the version, its major number last; the first sub-file lies past
    // the header fields.
    if (h[15] == 2)
        throw SpriteError("a version 2 sprite file; this engine release reads version 1");
    declared_ = U32(h + 20);
    nextOffset_ = U32(h + 24);
    bool placed = declared_ == 0 || (nextOffset_ >= kFileHeader && nextOffset_ < size);
    if (h[15] != 1 || !placed) throw SpriteError("not a sprite file of this engine release");
    // Offset 0 is the end mark walkOne tests, so an empty archive ignores whatever offset its
    // header gave.
    if (declared_ == 0) nextOffset_ = 0;
}

// Appends one entry, or returns false when the chain ends or the declared number is reached. State
// changes only after every check has passed, so a damaged header throws again on the next call and
// the entries already listed stay usable.
bool SpriteArchive::walkOne() {
    if (nextOffset_ == 0 || entries_.size() >= declared_) return false;
    std::size_t index = entries_.size();
    std::string which = "sprite " + std::to_string(index + 1);
    if (nextOffset_ + kSubHeader > source_->size())
        throw SpriteError(which + ": its header at " + At(nextOffset_) +
                          " lies past the end of the file (the file is cut short)");
    std::uint8_t b[kSubHeader];
    source_->read(nextOffset_, sizeof b, b);
    Entry e;
    e.offset = nextOffset_;
    e.next = U32(b);
    e.length = U32(b + 4);
    e.axisX = S16(b + 8);
    e.axisY = S16(b + 10);
    e.group = static_cast<int>(U16(b + 12));
    e.number = static_cast<int>(U16(b + 14));
    e.link = static_cast<std::uint16_t>(U16(b + 16));
    e.samePalette = b[18] != 0;
    which = "sprite " + std::to_string(e.group) + "," + std::to_string(e.number);
    if (e.offset + kSubHeader + e.length > source_->size())
        throw SpriteError(which + " at " + At(e.offset) +
                          " runs past the end of the file (the file is cut short)");
    // Links count from 0 and must point to an earlier entry. That lets resolveLink finish, and it
    // also means the first entry cannot be a link.
    if (e.length == 0 && e.link >= index)
        throw SpriteError(which + " is linked to sprite " + std::to_string(e.link + 1) +
                          ", which does not come before it");
    // Sub-files follow one another; a link back would make the list endless.
    if (e.next != 0 && e.next <= e.offset)
        throw SpriteError(which + " points back to " + At(e.next) + " for the next sprite");
    entries_.push_back(e);
    nextOffset_ = e.next;
    return true;
}

std::size_t SpriteArchive::resolveLink(std::size_t index) const {
    while (entries_[index].length == 0) index = entries_[index].link;  // always earlier
    return index;
}

const Palette& SpriteArchive::paletteOf(std::size_t index) {
    // A linked sprite shows the picture it is linked to, in that picture's colours; a
    // sprite that shares its palette takes the one of the sprite before it.
    std::size_t k = index;
    // k only ever moves to an earlier entry, so the search ends. If entry 5 shares its palette,
    // entry 4 links to entry 1 and entry 1 has its own, k goes 5, 4, 1. The cache is keyed by that
    // owner, so all its sharers use one copy.
    for (;;) {
        if (entries_[k].length == 0) {
            k = resolveLink(k);
        } else if (entries_[k].samePalette) {
            if (k == 0)
                throw SpriteError("the first sprite shares the palette of a sprite before it");
            --k;
        } else {
            break;
        }
    }
    auto found = palettes_.find(k);
    if (found != palettes_.end()) return found->second;
    const Entry& e = entries_[k];
    if (e.length < kPictureHeader + kPaletteBytes)
        throw SpriteError("sprite " + std::to_string(e.group) + "," + std::to_string(e.number) +
                          " is too short to hold its palette");
    std::uint8_t raw[kPaletteBytes];
    // The palette is the last 768 bytes of the sub-file, after the runs.
    source_->read(e.offset + kSubHeader + e.length - kPaletteBytes, sizeof raw, raw);
    Palette pal;
    for (std::size_t c = 0; c < pal.size(); ++c)
        pal[c] = {raw[3 * c], raw[3 * c + 1], raw[3 * c + 2]};
    return palettes_.emplace(k, pal).first->second;
}

// Group, number and axis come from the requested entry, while size and pixels come from the one it
// links to. The index must already be listed, and nothing in here may call walkOne, because
// growing entries_ could invalidate the references held.
Picture SpriteArchive::decode(std::size_t index) {
    const Entry& own = entries_[index];
    std::string which = "sprite " + std::to_string(own.group) + "," + std::to_string(own.number);
    const Entry& e = entries_[resolveLink(index)];
    std::uint64_t data = e.offset + kSubHeader;
    if (e.length < kPictureHeader) throw SpriteError(which + " is too short for a picture");
    std::uint8_t h[kPictureHeader];
    source_->read(data, sizeof h, h);
    if (h[2] != 1 || h[3] != 8 || h[65] != 1)
        throw SpriteError(which + " is not an 8-bit run-length encoded picture");
    std::uint32_t xmin = U16(h + 4), ymin = U16(h + 6), xmax = U16(h + 8), ymax = U16(h + 10);
    std::uint32_t lineBytes = U16(h + 66);
    if (xmax < xmin || ymax < ymin) throw SpriteError(which + " has a negative size");
    // Both bounds are inclusive: xmin 0 and xmax 119 make 120 pixels.
    std::uint32_t width = xmax - xmin + 1, height = ymax - ymin + 1;
    if (lineBytes < width)
        throw SpriteError(which + " has lines shorter than its width (" +
                          std::to_string(lineBytes) + " bytes for " + std::to_string(width) +
                          " pixels)");

    // The engine shows its pictures on a screen of a few hundred pixels; a picture far
    // larger than any it could show is refused before anything that large is made.
    if (width > kMaxSide || height > kMaxSide || std::uint64_t{width} * height > kMaxPixels)
        throw SpriteError(which + " is " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels, larger than the engine can show");

    Picture pic;
    pic.palette = paletteOf(index);  // checks the palette's room before the runs are read
    // The subtraction cannot wrap: an entry with its own palette is the very one paletteOf has
    // just found to hold at least 128 + 768 bytes.
    std::uint64_t runEnd = e.samePalette ? e.length : e.length - kPaletteBytes;
    std::uint64_t runBytes = runEnd - kPictureHeader;
    // Counts stored bytes, padding included, so it can exceed the number of pixels.
    std::uint64_t total = std::uint64_t{lineBytes} * height;
    // Two bytes give at most 63 pixels: a picture larger than its runs can hold is cut
    // short, and is refused before anything that large is made.
    if (total > 32 * runBytes + 1) throw SpriteError(which + " is cut short");

    pic.group = own.group;
    pic.number = own.number;
    pic.axisX = own.axisX;
    pic.axisY = own.axisY;
    pic.width = static_cast<int>(width);
    pic.height = static_cast<int>(height);
    pic.dataOffset = data;
    pic.pixels.resize(std::size_t{width} * height);

    // The runs are read a window at a time and written straight into the picture: a line's
    // padding past the width is skipped, never held.
    RunReader runs(*source_, data + kPictureHeader, runBytes);
    std::uint64_t out = 0;
    // Splits a run where it crosses lines. With lineBytes 10, width 9, out 8 and count 5, the
    // first pass covers 2 bytes but shows 1, and the second shows 3 on the next line. The first
    // min drops whatever a last run has beyond the picture.
    auto put = [&](std::uint8_t b, std::uint64_t count) {
        count = std::min(count, total - out);
        while (count > 0) {
            std::uint64_t y = out / lineBytes, x = out % lineBytes;
            std::uint64_t inLine = std::min<std::uint64_t>(count, lineBytes - x);
            // A piece starting in the padding must be skipped here, since width - x would wrap.
            if (x < width) {
                std::uint64_t shown = std::min<std::uint64_t>(inLine, width - x);
                std::fill_n(pic.pixels.begin() + static_cast<std::ptrdiff_t>(y * width + x),
                            static_cast<std::ptrdiff_t>(shown), b);
            }
            out += inLine;
            count -= inLine;
        }
    };
    while (out < total) {
        std::uint8_t b = 0;
        if (!runs.next(b)) throw SpriteError(which + " is cut short");
        std::uint64_t count = 1;
        // Two set top bits mark a run, with its count in the low six: C5 07 gives five pixels of
        // 7. A single pixel of C0 or more therefore needs a run of one, and a count of 0 draws
        // nothing.
        if ((b & 0xC0) == 0xC0) {
            count = b & 0x3F;
            if (!runs.next(b)) throw SpriteError(which + " is cut short");
        }
        put(b, count);
    }
    return pic;
}

// The first match wins when a group and number occur twice. Damage further along the file goes
// unnoticed if the match comes earlier.
std::optional<Picture> SpriteArchive::find(int group, int number) {
    for (std::size_t i = 0;; ++i) {
        // A successful walkOne adds exactly one entry, which makes entries_[i] valid below.
        if (i == entries_.size() && !walkOne()) return std::nullopt;
        if (entries_[i].group == group && entries_[i].number == number) return decode(i);
    }
}

// Can be lower than the declared number when the chain ends early.
std::size_t SpriteArchive::count() {
    while (walkOne()) {
    }
    return entries_.size();
}

// Unlike find, this lists the whole archive first, so a damaged header after the wanted sprite
// also throws.
Picture SpriteArchive::picture(std::size_t index) {
    if (index >= count()) throw SpriteError("no sprite " + std::to_string(index + 1));
    return decode(index);
}

}  // namespace quarlen::sprites
