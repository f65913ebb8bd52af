#include "gui/page_context.h"
#include "gui/pages/pages.h"

namespace quarlen::gui {

void BuildSetupPage(PageContext&) {}

}  // namespace quarlen::gui
