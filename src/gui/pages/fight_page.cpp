#include "gui/page_context.h"
#include "gui/pages/pages.h"

namespace quarlen::gui {

void BuildFightPage(PageContext&) {}

}  // namespace quarlen::gui
