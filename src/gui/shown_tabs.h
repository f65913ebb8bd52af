#pragma once
// What a screen reader finds in a tab bar: only the tabs that show. A page the program hides
// (a page whose engine file is switched off, the design's spare "Geral" page) is neither
// listed nor read; the tab in front is told by its place among the shown ones.

namespace quarlen::gui {

// Makes every tab bar and tab widget's pages made from now on read this way (once per
// program; calling it again does nothing).
void ExposeOnlyShownTabs();

}  // namespace quarlen::gui
