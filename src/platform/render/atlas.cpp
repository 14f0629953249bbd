/*
 * Turns the text of an atlas file into a map of named regions plus a list of error messages. A
 * broken document ends the parse with one error, while a bad region adds its own error and is
 * skipped, so the good ones survive.
 */
#include "platform/render/atlas.h"

#include <nlohmann/json.hpp>

namespace pim::render {

AtlasParse parseAtlas(std::string_view text, const std::string& atlasPath, const std::string& folder) {
  AtlasParse out;
  // With exceptions turned off, bad text yields a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    out.errors.push_back(atlasPath + ": not valid JSON");
    return out;
  }
  if (!doc.is_object() || !doc.contains("regions") || !doc["regions"].is_object()) {
    out.errors.push_back(atlasPath + ": field \"regions\": expected an object of region names");
    return out;
  }
  // Folder "art/hats" turns "a.svg" into "art/hats/a.svg"; an empty folder adds no leading slash.
  const std::string prefix = folder.empty() ? "" : folder + "/";
  for (auto& [name, value] : doc["regions"].items()) {
    const std::string where = atlasPath + ": region \"" + name + "\": ";
    AtlasRegion region;
    region.atlas = atlasPath;
    if (value.is_string()) {
      region.file = prefix + value.get<std::string>();
    } else if (value.is_object()) {
      if (!value.contains("file") || !value["file"].is_string()) {
        out.errors.push_back(where + "field \"file\": expected a file name");
        continue;
      }
      region.file = prefix + value["file"].get<std::string>();
      if (value.contains("rect")) {
        const auto& r = value["rect"];
        bool ok = r.is_array() && r.size() == 4;
        // Stops at the first entry that is not a number, so the float reads below cannot throw.
        // Only width and height must be positive; x and y may be negative.
        for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number();
        if (ok) ok = r[2].get<float>() > 0 && r[3].get<float>() > 0;
        if (!ok) {
          out.errors.push_back(where + "field \"rect\": expected [x, y, width, height] with a positive size");
          continue;
        }
        region.rect = Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
      }
    } else {
      out.errors.push_back(where + "expected a file name or {\"file\", \"rect\"}");
      continue;
    }
    out.regions.emplace(name, std::move(region));
  }
  return out;
}

}  // namespace pim::render
