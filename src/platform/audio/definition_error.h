#pragma once
// What went wrong with a sound definition: the file, the field (a JSON path such as
// "layers[1].attack", empty when the whole file is at fault) and a sentence for people.

#include <string>

namespace pim::audio {

struct DefinitionError {
  std::string file;
  std::string field;
  std::string message;

  /// "assets/sounds/x.json: field 'layers[1].attack': expected a number, got a string".
  std::string text() const {
    std::string out = file;
    if (!field.empty()) out += ": field '" + field + "'";
    out += ": " + message;
    return out;
  }
};

}  // namespace pim::audio
