// Compiled by the tests only, never linked: CONTROL names the control a value is read from.
// A constant that exists compiles; a misspelt one, or the name as a string, does not.
#include "app/controls/setup.h"
#include "app/form_values.h"

const std::string& Read(const quarlen::FormValues& v) {
    return v.text(CONTROL);
}
