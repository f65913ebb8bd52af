/*
 * Links a file field to the shared dialog. The field's value, put after its base folder, decides
 * where the dialog opens, and the accepted choice goes back into the same field. The buttons reach
 * this through click handlers set up at registration.
 */
#include "motif/file_picker.h"

#include "app/captions.h"
#include "app/picked_file.h"
#include "app/program.h"
#include "text/text.h"

namespace quarlen {

namespace {

std::string BaseFolder(const std::string& mugenDir, PickBase base) {
    // Nothing is put between the parts, so `mugenDir` must end with a backslash: "C:\MUGEN\" gives
    // "C:\MUGEN\DATA\".
    return base == PickBase::Data ? mugenDir + "DATA\\" : mugenDir;
}

}  // namespace

std::optional<std::string> PickedPath(const std::string& mugenDir, PickBase base,
                                      const std::string& chosen) {
    return BelowFolder(BaseFolder(mugenDir, base), chosen);
}

void PickFile(Program& p, const std::string& field, const FilePicker& picker) {
    const std::string& mugenDir = p.state().MugenDir;
    std::string current = BaseFolder(mugenDir, picker.base) + p.values().text(ControlId(field));
    // The cut keeps the backslash: "C:\MUGEN\DATA\FONT\A.FNT" opens "C:\MUGEN\DATA\FONT\", and an
    // empty field opens the base folder.
    size_t slash = current.rfind('\\');

    // Titled with the field's label where it has one ("Font 1").
    std::optional<ControlId> label = p.values().find("Label" + field);
    std::string title = label ? Tr(p.values(), "pick.file.for", {TrimAll(p.values().text(*label))})
                              : Tr(p.values(), "pick.file");
    std::optional<std::string> chosen =
        p.askFile(title, slash == std::string::npos ? std::string() : current.substr(0, slash + 1),
                  picker.filter);
    if (!chosen) return;
    if (std::optional<std::string> file =
            TakePickedFile(p, *chosen, picker.base == PickBase::Data ? "DATA\\" : ""))
        p.values().setText(ControlId(field), *file);
}

void RegisterPicker(Program& p, const std::string& field, const FilePicker& picker) {
    if (picker.button) {
        p.values().defineCaption(ControlId(picker.button), "...");
        // The handler outlives this call, so it copies `field` and `picker`; `p` is held by
        // reference and must outlive the handler.
        p.on(ControlId(picker.button), Event::Click,
             [&p, field, picker] { PickFile(p, field, picker); });
    }
    if (picker.clear) {
        p.values().defineCaption(ControlId(picker.clear), "X");
        p.on(ControlId(picker.clear), Event::Click,
             [&p, field] { p.values().setText(ControlId(field), ""); });
    }
}

}  // namespace quarlen
