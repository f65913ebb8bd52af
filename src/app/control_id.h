#pragma once
// A control's name as a type of its own. Every control has one constant, declared beside
// the part that owns it (`ctl::EditOptLife` in setup/controls.h); a misspelt constant does
// not compile, where a misspelt string would only fail when the program runs.
//
// An id views text that outlives it: a constant's literal, a table's own storage, or the
// name `FormValues::id` keeps for a control. It is never made from a temporary string.
#include <compare>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quarlen {

class ControlId {
  public:
    // No control: a table row that has none.
    constexpr ControlId() = default;
    constexpr explicit ControlId(const char* name) : name_(name) {}
    constexpr explicit ControlId(std::string_view name) : name_(name) {}
    // A name a table made and keeps (numbered rows, "Dialog.Control" names).
    explicit ControlId(const std::string& name) : name_(name) {}
    explicit ControlId(std::string&&) = delete;

    // The id of a name made at run time (a table's numbered rows, "Dialog.Control" names):
    // the text is kept for the whole run, once per name.
    static ControlId kept(std::string_view name);

    constexpr std::string_view name() const { return name_; }
    std::string str() const { return std::string(name_); }
    constexpr bool empty() const { return name_.empty(); }

    friend constexpr bool operator==(ControlId a, ControlId b) { return a.name_ == b.name_; }
    friend constexpr auto operator<=>(ControlId a, ControlId b) { return a.name_ <=> b.name_; }

  private:
    std::string_view name_;
};

std::ostream& operator<<(std::ostream& out, ControlId id);  // the name, for messages

// Text that is only known at run time (a widget's objectName, a name a test looks up) is
// turned into an id through `FormValues::id`, which fails loudly for an unknown name; every
// FormValues accessor fails the same way for an id no control has.

}  // namespace quarlen
