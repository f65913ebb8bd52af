/*
 * Turns a caught exception into one message in the caption set that the form values hold.
 * ErrorText tells the failures apart by their dynamic type: an IoError goes to IoText, an
 * InvalidNumber picks its message by how much of its place is known, and anything else gives its
 * own what(). Shown shortens the path named for a bad number.
 */
#include "app/error_text.h"

#include "app/captions.h"
#include "app/program.h"
#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/places.h"
#include "text/errors.h"
#include "text/text.h"

namespace quarlen {

namespace {

// A file below the engine folder is named from there ("data\mugen.cfg"), as the player
// finds it; anything else by its whole path.
std::string Shown(Program& p, const std::string& file) {
    // Letter case is ignored in the comparison, but the rest of the path keeps its own. A path
    // equal to the folder is returned whole, since cutting it would leave nothing.
    const std::string& dir = p.state().MugenDir;
    if (!dir.empty() && file.size() > dir.size() &&
        UpperCase(file.substr(0, dir.size())) == UpperCase(dir))
        return file.substr(dir.size());
    return file;
}

// Builds the sentence in two steps: what failed with which path, then the reason wrapped around
// it. An action matched by no test below keeps "error.read".
std::string IoText(Program& p, const IoError& e) {
    const FormValues& v = p.values();
    std::string action = e.action();
    const char* id = "error.read";
    if (StartsWith(action, "open")) id = "error.open";
    if (action == "write") id = "error.write";
    if (action == "create") id = "error.create";
    if (action == "close") id = "error.close";
    if (action == "remove") id = "error.remove";
    if (action == "create the folder") id = "error.folder";
    if (action == "move") id = "error.move";
    std::string path = e.file().empty() ? std::string() : DisplayPath(e.file());
    std::string text = Tr(v, id, {path});
    if (e.reason().empty()) return text;
    // The program's own reasons in the set; the system's as the system gives them.
    static const std::pair<const char*, const char*> kReasons[] = {
        {"the file is read-only", "reason.read-only"},
        {"the folder is not writable", "reason.folder"},
        {"read failed", "reason.read"},
        {"write failed", "reason.write"},
        {because::kLinkOut, "reason.link-out"},
        {because::kLeaves, "reason.leaves"},
        {because::kLoops, "reason.loops"},
        {because::kHardLinks, "reason.hard-links"},
        {because::kStands, "reason.stands"},
        {because::kUnlisted, "reason.unlisted"},
    };
    // A reason missing from the table stays in the system's words.
    std::string reason = e.reason();
    for (const auto& [english, rid] : kReasons)
        if (reason == english) reason = Tr(v, rid);
    // Said with the system's own reason after it.
    const std::string noJournal = std::string(because::kNoJournal) + ": ";
    if (StartsWith(reason, noJournal))
        reason = Tr(v, "reason.no-journal", {reason.substr(noJournal.size())});
    return Tr(v, "error.because", {text, reason});
}

}  // namespace

std::string ErrorText(Program& p, const std::exception& e) {
    const FormValues& v = p.values();
    if (const auto* io = dynamic_cast<const IoError*>(&e)) return IoText(p, *io);
    if (const auto* bad = dynamic_cast<const InvalidNumber*>(&e)) {
        // Without a place only the offending text can be named.
        if (!bad->place()) return Tr(v, "error.not.number", {bad->text()});
        const InvalidNumber::Place& at = *bad->place();
        std::string file = Shown(p, at.file);
        if (at.key.empty()) return Tr(v, "error.not.number.in", {file, at.value});
        if (file.empty()) return Tr(v, "error.not.number.key", {at.section, at.key, at.value});
        return Tr(v, "error.not.number.at", {file, at.section, at.key, at.value});
    }
    return e.what();
}

}  // namespace quarlen
