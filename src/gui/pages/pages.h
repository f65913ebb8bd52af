#pragma once
// One builder per page or dialog family; each creates plain widgets named after their
// controls and puts them on its tab. The binder connects them to the program afterwards.
namespace quarlen::gui {

struct PageContext;

void BuildSetupPage(PageContext& ctx);       // tab "Setup": PageControl2 and its ten sub-pages
void BuildSelectPage(PageContext& ctx);      // tab "Select": Characters, Stages, Order
void BuildSystemPage(PageContext& ctx);      // tab "System": PageControl of the motif
void BuildPreviewPage(PageContext& ctx);     // tab page "Preview" of PageControl5
void BuildFightPage(PageContext& ctx);       // tab "Fight"
void BuildAddonsPage(PageContext& ctx);      // tab "Addons"
void BuildBackupGroup(PageContext& ctx);     // GroupBox8 on tab "Opcoes"
void BuildJoystickDialog(PageContext& ctx);  // TfJoystick
void BuildRosterDialogs(PageContext& ctx);   // TfAddChar, TfAltChar, warnings, TfAutoSearch

}  // namespace quarlen::gui
