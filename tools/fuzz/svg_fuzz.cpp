// libFuzzer target: the input is an SVG file of the art; a picture that reads is rasterised
// at most 96 pixels on a side (every path of the rasteriser runs at any size).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/render/svg_raster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pim::fuzz::quiet();
  const pim::render::SvgParse parsed =
      pim::render::parseSvg(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.ok) return 0;
  const float scale = std::min(1.0f, 96.0f / std::max(parsed.image.width, parsed.image.height));
  const int w = std::max(1, static_cast<int>(std::ceil(parsed.image.width * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(parsed.image.height * scale)));
  (void)pim::render::rasteriseSvg(parsed.image, w, h);
  return 0;
}
