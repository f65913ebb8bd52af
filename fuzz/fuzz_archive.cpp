// Any bytes as an archive to install: a refusal, or a plan whose every file goes below its
// folder in the engine folder; unpacking the plan writes exactly those files, and a failure
// writes none.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "install/plan.h"
#include "install/unpack.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace fs = std::filesystem;
using namespace quarlen;

namespace {

struct Folder {
    fs::path dir;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "quarlen-fuzz-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // writable buffer.
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
    }
    ~Folder() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// True unless the target is a plain relative path with backslashes between its parts.
// "chars\kfm\kfm.def" passes; "chars\..\x", "C:\x" and "chars\\x", with its empty middle part, do
// not.
bool Climbs(const std::string& target) {
    if (target.empty() || target[0] == '\\' || target[0] == '/' ||
        target.find(':') != std::string::npos)
        return true;
    size_t start = 0;
    for (;;) {
        size_t end = target.find('\\', start);
        // For the last part end is npos, and substr cuts the huge length down to what remains.
        std::string part = target.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos)
            return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// Folders are not counted, so a failed unpacking may leave empty ones behind.
size_t RegularFiles(const fs::path& root) {
    size_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    const fs::path archive = folder.dir / "input.archive";
    const fs::path engine = folder.dir / "mugen";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::error_code ec;
    // Files left from the previous input would upset the counts below.
    fs::remove_all(engine, ec);
    fs::create_directories(engine);
    const std::string mugenDir = ProgramPath(engine.string()) + "\\";
    install::Limits limits;
    // Small limits keep a single input cheap: 64 MiB in all, 16 MiB for an entry, 2000 entries.
    limits.freeSpace = 64u << 20;
    limits.entryMax = 16u << 20;
    limits.entriesMax = 2000;
    install::Plan plan;
    // Only these two exceptions count as a refusal; another type escapes and is reported as a
    // crash.
    try {
        plan = install::PlanArchive(ProgramPath(archive.string()), mugenDir, limits);
    } catch (const install::Refusal&) {
        return 0;
    } catch (const IoError&) {
        return 0;
    }
    // Runs before unpacking, so a climbing target aborts before anything is written. Parent and
    // target are joined first, so an empty parent is caught by its leading backslash.
    for (const install::Item& item : plan.items)
        for (const install::PlannedFile& f : item.files)
            if (Climbs(item.parent + "\\" + f.target)) std::abort();
    try {
        install::Unpack(plan, mugenDir, false);
    } catch (const install::Refusal&) {
        if (RegularFiles(engine) != 0) std::abort();
        return 0;
    } catch (const IoError&) {
        if (RegularFiles(engine) != 0) std::abort();
        return 0;
    }
    size_t planned = 0;
    for (const install::Item& item : plan.items) {
        for (const install::PlannedFile& f : item.files) {
            ++planned;
            if (!FileExists(mugenDir + item.parent + "\\" + f.target)) std::abort();
        }
    }
    // Every planned file exists by now, so equal counts rule out extras. Two items planned for the
    // same path would also fail, as 2 planned against 1 on disk.
    if (RegularFiles(engine) != planned) std::abort();
    // Nothing beside the input and the engine folder.
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(folder.dir)) {
        (void)e;
        ++entries;
    }
    // The two are input.archive and mugen; a file written one level above the engine folder would
    // make a third.
    if (entries != 2) std::abort();
    return 0;
}
