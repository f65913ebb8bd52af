#include "gui/dialogs/roster_dialogs.h"

#include "gui/page_context.h"
#include "gui/pages/pages.h"

namespace quarlen::gui {

// The roster's dialogs, in the order the program creates them.
void BuildRosterDialogs(PageContext& ctx) {
    BuildAddCharDialog(ctx);
    BuildModifyCharDialog(ctx);
    BuildWarningDialogs(ctx);
    BuildAutoSearchDialog(ctx);
}

}  // namespace quarlen::gui
