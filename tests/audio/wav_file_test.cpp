/*
 * Checks both directions of sample conversion between floats and 16-bit PCM. One test writes a
 * clip to the temp folder and reads raw bytes back at fixed header and data offsets, so the layout
 * is checked without a WAV reader. The other builds clips in memory and checks scaling, channel
 * access and frame counts.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace pim::audio {
namespace {

TEST(WavFile, WritesA16BitPcmFileTheRightSize) {
  const auto path = std::filesystem::temp_directory_path() / "pim_audio_test.wav";
  const Clip clip("st", 2, {0.5f, -0.5f, 1.5f, std::nanf(""), 0.0f, -1.0f});
  ASSERT_FALSE(writeWav(path, clip).has_value());
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 44 bytes of header, then six interleaved samples (three stereo frames) of two bytes: 56 in
  // all.
  ASSERT_EQ(bytes.size(), 44u + 6u * 2u);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVE", 4), 0);
  auto u16 = [&](std::size_t at) {
    // WAV stores the low byte first. Without the unsigned casts a byte such as 0xC0 would
    // sign-extend and spoil the high half.
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  auto i16 = [&](std::size_t at) { return static_cast<int16_t>(u16(at)); };
  EXPECT_EQ(u16(22), 2);      // channels
  EXPECT_EQ(u16(34), 16);     // bits
  EXPECT_EQ(i16(44), 16384);  // 0.5
  EXPECT_EQ(i16(46), -16384);
  EXPECT_EQ(i16(48), 32767);  // clamped
  EXPECT_EQ(i16(50), 0);      // NaN written as silence
  std::filesystem::remove(path);
  EXPECT_TRUE(writeWav("/no/such/folder/x.wav", clip).has_value());
}

TEST(WavFile, Int16ClipsConvertToFullScaleFloats) {
  const std::vector<int16_t> pcm = {0, 16384, -32768, 32767};
  const Clip clip = Clip::fromInt16("pcm", 1, pcm);
  EXPECT_EQ(clip.frames(), 4u);
  EXPECT_FLOAT_EQ(clip.sample(1, 0), 0.5f);
  EXPECT_FLOAT_EQ(clip.sample(2, 1), -1.0f);  // mono answers either channel
  EXPECT_NEAR(clip.length(), 4.0 / 44100.0, 1e-12);
  const Clip odd("odd", 2, {0.1f, 0.2f, 0.3f});  // a partial frame is dropped
  EXPECT_EQ(odd.frames(), 1u);
}

}  // namespace
}  // namespace pim::audio
