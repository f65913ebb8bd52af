#pragma once
// The formats of the engine's INI-like files: the headers their readers recognise, the keys
// the program knows with the type of each, and the entry point that reads one into a
// document. Pages bind these keys to their controls; nothing here knows a page.
#include <string>
#include <string_view>
#include <vector>

#include "formats/ini_document.h"
#include "formats/value_type.h"

namespace quarlen {

// mugen.cfg: thirteen sections, "[P1 KEYS]" to "[P2 JOYSTICK]" tagged KEYS1, KEYS2, JOY1,
// JOY2; every header is also the one written for a section the file lacks.
const IniSyntax& MugenCfgSyntax();
const std::vector<FormatKey>& MugenCfgKeys();
IniDocument ParseMugenCfg(std::string bytes);

// system.def: seven key sections and four carried ones ([TitleBGdef], [SelectBGdef],
// [VersusBGdef], [OptionBGdef]).
const IniSyntax& SystemDefSyntax();
const std::vector<FormatKey>& SystemDefKeys();
IniDocument ParseSystemDef(std::string bytes);

// fight.def: [Files] and eleven carried display sections.
const IniSyntax& FightDefSyntax();
const std::vector<FormatKey>& FightDefKeys();
IniDocument ParseFightDef(std::string bytes);

// The header of a section by its tag, as written for a section the file lacks (empty when
// the syntax has no such tag).
std::string_view SectionHeader(const IniSyntax& syntax, std::string_view tag);

}  // namespace quarlen
