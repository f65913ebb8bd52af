#pragma once
// Pages that scroll: on a screen with less room than the design, each page's content
// scrolls on its own, so the page controls and the header stay in sight.
class QWidget;

namespace quarlen::gui {

// Puts the content of every page under `root` that holds no page control of its own and
// does not scroll yet into a scroll area. The content keeps the room it needs (controls
// placed by hand included) and grows with the page when there is more.
void ScrollEveryPage(QWidget* root);
// The same for one page of the window's page control and the pages inside it.
void ScrollPage(QWidget* page);

}  // namespace quarlen::gui
