// TfAltChar ("Alterar Character"): the selected roster row, edited in place.
#include <QDialog>

#include "gui/dialogs/roster_dialogs.h"
#include "gui/page_context.h"

namespace quarlen::gui {

void BuildModifyCharDialog(PageContext& ctx) {
    ctx.registerDialog("TfAltChar", MakeCharDialog(ctx.window, false));
}

}  // namespace quarlen::gui
