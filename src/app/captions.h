#pragma once
// The two caption sets of the interface, one row per pair of texts with the controls that
// receive it. Dialog controls are "TfAddChar.Label1"; a dialog's own name is its title.
#include <string>
#include <vector>

namespace quarlen {

class Program;

struct CaptionRow {
    std::string port;  // first set (ComboLingua index 0)
    std::string ing;   // second set (any other index)
    std::vector<std::string> controls;
};

const std::vector<CaptionRow>& CaptionTable();

// Sets every control of the table to its text in the chosen set.
void ApplyCaptions(Program& p, bool english);

}  // namespace quarlen
