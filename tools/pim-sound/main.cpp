// pim-sound: renders sounds of assets/sounds to WAV files so people can listen, and prints
// numbers that show at a glance whether a render is sane (length, peak, RMS, zero crossings per
// second, non-finite samples).
//
//   pim-sound doorOpenSound                  writes doorOpenSound.wav here
//   pim-sound -o /tmp/door.wav doorOpenSound
//   pim-sound --all --out-dir /tmp/sounds    every sound of index.json
//   pim-sound --all --check                  numbers only; exit 1 if any sound fails or is silent

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/sound_index.h"
#include "platform/audio/wav_file.h"

namespace {

// Only prints; the caller picks the exit status, 0 after --help and 2 after a bad command line.
// The text goes to stderr, so stdout carries nothing but the table.
void usage() {
  std::fprintf(stderr,
               "usage: pim-sound [--sounds DIR] [--out-dir DIR | -o FILE] [--check] (--all | NAME...)\n"
               "  --sounds DIR   sound definitions (default assets/sounds)\n"
               "  --out-dir DIR  where NAME.wav files go (default .)\n"
               "  -o FILE        WAV file for a single NAME\n"
               "  --check        print the numbers only, write no file\n"
               "  --all          every sound listed in DIR/index.json\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path sounds = "assets/sounds";
  std::filesystem::path outDir = ".";
  std::filesystem::path outFile;
  bool all = false;
  bool check = false;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Steps i past the value so the loop does not read it again as an option or a name. The value
    // is taken as it stands, even with a leading dash: "-o --all" sets the output file to "--all".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--sounds")
      sounds = value();
    else if (arg == "--out-dir")
      outDir = value();
    else if (arg == "-o")
      outFile = value();
    else if (arg == "--all")
      all = true;
    else if (arg == "--check")
      check = true;
    else if (arg == "-h" || arg == "--help") {
      usage();
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      // A lone "-" ends here too, so no name on the command line can begin with a dash.
      usage();
      return 2;
    } else {
      names.push_back(arg);
    }
  }
  if (all) {
    // Read after the whole command line, so --sounds counts on either side of --all.
    const auto index = pim::audio::loadSoundIndex(sounds / "index.json");
    if (index.error) {
      std::fprintf(stderr, "pim-sound: %s\n", index.error->text().c_str());
      return 1;
    }
    // Added to the names already given; a sound both named and listed is rendered twice.
    for (const auto& e : index.entries) names.push_back(e.name);
  }
  // Checked once the index is in: --all with an empty index ends here, and -o passes only when the
  // combined list holds one name, as several would overwrite one file.
  if (names.empty() || (!outFile.empty() && names.size() != 1)) {
    usage();
    return 2;
  }

  pim::audio::ClipLibrary library(sounds);
  int failures = 0;
  std::printf("%-26s %2s %8s %6s %6s %8s %4s %7s\n", "name", "ch", "seconds", "peak", "rms", "zcr/s", "nan", "ms");
  for (const auto& name : names) {
    const auto start = std::chrono::steady_clock::now();
    const auto result = library.load(name);
    // Taken before the WAV is written, so the figure covers the load alone.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (result.error) {
      std::printf("%-26s ERROR %s\n", name.c_str(), result.error->text().c_str());
      ++failures;
      continue;
    }
    const auto& clip = *result.clip;
    const bool silent = clip.peak() < 1e-3f;
    std::printf("%-26s %2d %8.3f %6.3f %6.3f %8.0f %4zu %7.1f%s%s\n", name.c_str(), clip.channels(), clip.length(),
                clip.peak(), clip.rms(), clip.zeroCrossingRate(), clip.nonFiniteCount(), ms,
                clip.loops() ? " loop" : "", silent ? " SILENT" : "");
    // A clip that is both silent and non-finite counts once, and its WAV is still written unless
    // --check is set.
    if (silent || clip.nonFiniteCount() > 0) ++failures;
    if (check) continue;
    const auto file = outFile.empty() ? outDir / (name + ".wav") : outFile;
    if (auto error = pim::audio::writeWav(file, clip)) {
      std::fprintf(stderr, "pim-sound: %s\n", error->c_str());
      ++failures;
    }
  }
  // The count itself is not returned: exit statuses are commonly cut to 8 bits, where 256 failures
  // would read as 0.
  return failures == 0 ? 0 : 1;
}
