#pragma once
// The text layer's failure; Program::fire catches it and shows the message once.
#include <optional>
#include <stdexcept>
#include <string>

namespace quarlen {

// A text that should hold a whole number does not. Once a reader knows where the text came
// from, the error says it: the file, the section, the key and the value as written there.
class InvalidNumber : public std::runtime_error {
  public:
    struct Place {
        std::string file;     // program-form path; empty while not known
        std::string section;  // the section's header line as written ("[Sound]")
        std::string key;      // as written ("WavChannels")
        std::string value;    // as written ("twelve")
    };

    explicit InvalidNumber(const std::string& text)
        : std::runtime_error("'" + text + "' is not a valid integer value"), text_(text) {}
    InvalidNumber(const std::string& text, Place place)
        : std::runtime_error(Describe(place)), text_(text), place_(std::move(place)) {}

    const std::string& text() const { return text_; }
    const std::optional<Place>& place() const { return place_; }

    // The same error said at a place; a place already known is kept, only its file is
    // filled in when it was not known yet.
    InvalidNumber at(Place where) const {
        if (!place_) return InvalidNumber(text_, std::move(where));
        Place known = *place_;
        if (known.file.empty()) known.file = where.file;
        return InvalidNumber(text_, std::move(known));
    }

  private:
    static std::string Describe(const Place& p) {
        if (p.key.empty()) return p.file + ": '" + p.value + "' is not a whole number";
        return (p.file.empty() ? std::string() : p.file + ", ") + p.section + " " + p.key + " = " +
               p.value + ": not a whole number";
    }

    std::string text_;
    std::optional<Place> place_;
};

}  // namespace quarlen
