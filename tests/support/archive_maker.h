/*
 * Writes real archive files to disk from a list of items, so that tests can choose exactly what an
 * archive holds, links and device nodes included. Callers build the items by hand or with the two
 * helpers and pass them to MakeArchive, which stores them in list order. Item names go to the
 * library unchecked, and a failure to open the file or write a header is thrown as a
 * runtime_error.
 */
#pragma once
// Small archives made by the tests with the archive library's own writer.
#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarlen::test {

struct ArchiveItem {
    enum Kind { File, Folder, Symlink, Device, Hardlink } kind = File;
    std::string name;
    std::string data;  // a file's bytes; a link's target
};

inline ArchiveItem F(std::string name, std::string data) {
    return {ArchiveItem::File, std::move(name), std::move(data)};
}

enum class ArchiveFormat { Zip, SevenZip, Tar, TarGz };

inline void MakeArchive(const std::filesystem::path& path, ArchiveFormat format,
                        const std::vector<ArchiveItem>& items) {
    struct archive* a = archive_write_new();
    switch (format) {
        case ArchiveFormat::Zip:
            archive_write_set_format_zip(a);
            break;
        case ArchiveFormat::SevenZip:
            archive_write_set_format_7zip(a);
            break;
        case ArchiveFormat::Tar:
            archive_write_set_format_pax_restricted(a);
            break;
        case ArchiveFormat::TarGz:
            // Gzip is a filter over the same tar format, not a format of its own.
            archive_write_set_format_pax_restricted(a);
            archive_write_add_filter_gzip(a);
            break;
    }
    if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(a));
    for (const ArchiveItem& item : items) {
        struct archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, item.name.c_str());
        // A default for all kinds; the folder case replaces it with 0755.
        archive_entry_set_perm(e, 0644);
        archive_entry_set_mtime(e, 1000000000, 0);
        switch (item.kind) {
            case ArchiveItem::File:
                archive_entry_set_filetype(e, AE_IFREG);
                // The size goes into the header, which is written before the data, so it has to be
                // set here.
                archive_entry_set_size(e, static_cast<la_int64_t>(item.data.size()));
                break;
            case ArchiveItem::Folder:
                archive_entry_set_filetype(e, AE_IFDIR);
                archive_entry_set_perm(e, 0755);
                break;
            case ArchiveItem::Symlink:
                archive_entry_set_filetype(e, AE_IFLNK);
                archive_entry_set_symlink(e, item.data.c_str());
                break;
            case ArchiveItem::Hardlink:
                // A hard link is a regular file entry that names its target and carries no data.
                archive_entry_set_filetype(e, AE_IFREG);
                archive_entry_set_hardlink(e, item.data.c_str());
                break;
            case ArchiveItem::Device:
                archive_entry_set_filetype(e, AE_IFCHR);
                archive_entry_set_rdev(e, 0x0103);
                break;
        }
        if (archive_write_header(a, e) != ARCHIVE_OK)
            throw std::runtime_error(archive_error_string(a));
        // Only files have a body; for links, data is the target and is already in the header.
        if (item.kind == ArchiveItem::File && !item.data.empty())
            archive_write_data(a, item.data.data(), item.data.size());
        archive_entry_free(e);
    }
    // Closing writes the archive's ending, such as a zip's central directory.
    archive_write_close(a);
    archive_write_free(a);
}

// A character definition and its sprite file, as an archive holds them below `folder`.
inline std::vector<ArchiveItem> Character(const std::string& folder, const std::string& def,
                                          const std::string& name) {
    // The folder is joined as it stands, so it needs its own trailing slash: "ryo/" and "ryo" give
    // ryo/ryo.def. The sprite file is 300 filler bytes, not a readable sprite file.
    return {
        F(folder + def + ".def", "[Info]\r\nname = \"" + name + "\"\r\ndisplayname = \"" + name +
                                     "\"\r\n\r\n[Files]\r\nsprite = " + def + ".sff\r\n"),
        F(folder + def + ".sff", std::string(300, 's'))};
}

}  // namespace quarlen::test
