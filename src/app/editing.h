#pragma once
// Safe editing: undo and redo, the unsaved marker in the window title, the question asked
// before unsaved edits are lost, the loads that make a clean point and the status line.
#include <functional>
#include <string>

#include "app/controls/app.h"

namespace quarlen {

class Program;

// The line under the header that says what a save, a restore or a repair did.
void ShowStatus(Program& p, const std::string& text);

// Runs a load that replaces every page it reloads with its file (start-up, a new engine
// folder): nothing of it is recorded, and afterwards the history starts again from a
// clean point.
void AsCleanLoad(Program& p, const std::function<void()>& load);

// Whether the unsaved edits may be lost now: there are none, or the player saved them or
// chose to discard them. `question` is the key of the message that asks.
bool SettleUnsaved(Program& p, const std::string& question);

// The window is about to close: asks as SettleUnsaved does, as one operation of its own.
// A save that fails keeps the window open.
bool MayClose(Program& p);

}  // namespace quarlen
