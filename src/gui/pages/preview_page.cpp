#include "gui/page_context.h"
#include "gui/pages/pages.h"

namespace quarlen::gui {

void BuildPreviewPage(PageContext&) {}

}  // namespace quarlen::gui
