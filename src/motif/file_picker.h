#pragma once
// The "..." buttons beside resource file fields, and the "X" buttons that empty the
// optional ones. A picked file is stored relative to the engine's DATA folder or to the
// engine folder, the way the engine looks the file up.
#include <optional>
#include <string>

namespace quarlen {

class Program;

enum class PickBase { Data, Engine };

// What a "..." button offers: the dialog filter for each kind of resource file.
inline constexpr const char* kSpritesFilter = "*.sff|*.sff";
inline constexpr const char* kSoundsFilter = "*.snd|*.snd";
inline constexpr const char* kDefinitionsFilter = "*.def|*.def";
inline constexpr const char* kMusicFilter = "Music (*.mid;*.mp3;*.mod)|*.mid;*.mp3;*.mod";
inline constexpr const char* kFontsFilter = "*.fnt|*.fnt";
inline constexpr const char* kAnimationsFilter = "*.air|*.air";

struct FilePicker {
    const char* button = nullptr;  // the "..." button
    PickBase base = PickBase::Data;
    const char* filter = nullptr;
    const char* clear = nullptr;  // the "X" button, for optional fields
};

// Opens the shared file dialog in the folder of the field's value and stores the chosen
// file in the field (a change hook of the field may then reload a file).
void PickFile(Program& p, const std::string& field, const FilePicker& picker);

// The stored form of a chosen file: upper-cased and relative to the base folder (letter
// case ignored); nothing for a file outside it, which is refused when picked.
std::optional<std::string> PickedPath(const std::string& mugenDir, PickBase base,
                                      const std::string& chosen);

// Registers the click handlers of a field's "..." and "X" buttons.
void RegisterPicker(Program& p, const std::string& field, const FilePicker& picker);

}  // namespace quarlen
