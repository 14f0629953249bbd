/*
 * Builds the whole WAV image in memory, then writes it in one call. A 44-byte header comes first,
 * then the samples as little-endian 16-bit integers. The put helpers only append, so the order of
 * calls is the file layout.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace pim::audio {
namespace {

void put16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::optional<std::string> writeWav(const std::filesystem::path& file, const Clip& clip) {
  const auto channels = static_cast<uint16_t>(clip.channels());
  const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // This size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, channels);
  put32(out, Clip::kSampleRate);
  put32(out, Clip::kSampleRate * channels * 2u);
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : clip.samples()) {
    // NaN would pass through std::clamp, so finiteness is tested first.
    const float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 is symmetric: 1 gives 32767 and -1 gives -32767, both within int16_t.
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))));
  }
  std::ofstream f(file, std::ios::binary);
  if (!f) return "cannot create " + file.string();
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!f) return "cannot write " + file.string();
  return std::nullopt;
}

}  // namespace pim::audio
