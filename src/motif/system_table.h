#pragma once
// system.def as data: every section in the order the writer emits it (which is also the
// order the reader tries the headers in), every key with its control, label and tab, and
// the four carried sections. The reader, the writer and the System page all walk this.
#include <string>
#include <vector>

#include "motif/file_picker.h"

namespace quarlen {

enum class SysValue {
    Text,    // free text, written unchanged
    Path,    // a file field: "/" turned into "\" on reading, typed only through its picker
    Font,    // a path that is left out of the file when it is blank
    Switch,  // "ON"/"OFF" list, written "1" for ON and "0" otherwise
};

struct SysKey {
    const char* key;      // as written, upper case
    const char* control;  // the field
    const char* label;    // caption of the label beside it
    const char* tab;      // tab page the field stands on
    SysValue value = SysValue::Text;
    FilePicker picker = {};  // for file fields
    bool preview = false;    // read and written by the select-screen preview
    bool upperCase = false;  // the field holds and shows upper case
};

struct SysSection {
    const char* tag;  // the section's tag in the format (formats/engine_files.h)
    // Key sections: the header written and the keys in writer order.
    const char* header = nullptr;
    std::vector<SysKey> keys = {};
    // Carried sections: the list, its canonical first line, its label and tab.
    const char* memo = nullptr;
    const char* canonical = nullptr;
    const char* memoLabel = nullptr;
    const char* memoLabelName = nullptr;
    const char* tab = nullptr;
    // Written straight after the section before it, without a blank line between.
    bool joined = false;

    bool carried() const { return memo != nullptr; }
};

const std::vector<SysSection>& SystemSections();

// A tab page of the System page: its control name and caption, and the page control it
// sits in ("SysPageControl" or the Select Screen's "PageControl5").
struct SysTab {
    const char* name;
    const char* caption;
    const char* pageControl;
};
const std::vector<SysTab>& SystemTabs();

// The labels beside the fields are named after them ("SysEditSpr" -> "LabelSysEditSpr").
std::string FieldLabelName(const std::string& control);

// The ten [Select Info] fields of the preview, in table order.
std::vector<std::string> PreviewFields();

}  // namespace quarlen
