#include "gui/page_context.h"
#include "gui/pages/pages.h"

namespace quarlen::gui {

// The roster's dialogs (add, modify, the warnings, the automatic search) are built here.
void BuildRosterDialogs(PageContext&) {}

}  // namespace quarlen::gui
