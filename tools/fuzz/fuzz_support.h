#pragma once
// Shared by the fuzz targets: quiet logging and a private scratch folder for inputs that the code
// under test reads from files.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"

namespace pim::fuzz {

inline void quiet() {
  static const bool done = [] {
    pim::log::setStderrEnabled(false);
    return true;
  }();
  (void)done;
}

/// A folder of this process for input files (removed by the OS's temp cleaning, not here: the
/// fuzzer may stop at any moment).
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("pim-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

/// Writes the input to `relative` inside the scratch folder and returns the full path.
inline std::string writeInput(const std::string& relative, const uint8_t* data, size_t size) {
  const std::filesystem::path file = scratch() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file.string();
}

}  // namespace pim::fuzz
