#include "platform/render/png_writer.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace pim::render {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; the message is kept for the caller.
void onError(png_structp png, png_const_charp message) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text) *text = message ? message : "unknown error";
  std::longjmp(png_jmpbuf(png), 1);
}
void onWarning(png_structp, png_const_charp) {}

}  // namespace

std::string writePng(const SDL_Surface* surface, const std::string& path) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w <= 0 || surface->h <= 0)
    return "cannot write " + path + ": not an ARGB8888 frame";
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return "cannot write " + path + ": cannot open the file";

  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
  if (!png) return "cannot write " + path + ": out of memory";
  png_infop info = png_create_info_struct(png);
  // Everything the jump can skip lives before setjmp or in `row`, freed after it. One row is
  // converted at a time: a whole frame's copy would only add to the peak memory.
  std::vector<png_byte> row(static_cast<size_t>(surface->w) * 3);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return "cannot write " + path + ": " + (error.empty() ? "out of memory" : error);
  }
  png_init_io(png, file.get());
  // Fast compression, rows unfiltered: the game's flat-coloured frames compress as well that way
  // as with a filter, and the filter pass is saved.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < surface->h; ++y) {
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                     static_cast<ptrdiff_t>(y) * surface->pitch);
    png_byte* out = row.data();
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 p = in[x];
      out[3 * x] = static_cast<png_byte>(p >> 16);
      out[3 * x + 1] = static_cast<png_byte>(p >> 8);
      out[3 * x + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, out);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) return "cannot write " + path + ": the disk refused the data";
  return "";
}

}  // namespace pim::render
