// The floor of the cold-start figure: what any SDL program pays that opens SDL's video, draws
// one 1280 x 720 frame and saves it the way the game saves its screenshots. The benchmark runs
// it beside `pim` and prints the ratio (see start_bench.cpp).
//
//   pim_start_floor OUT.png

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/render/png_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pim_start_floor OUT.png\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "pim_start_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!frame) return 1;
  // A room-like frame: a wall, a floor and a lit rectangle, so the PNG compresses like a game frame.
  SDL_FillRect(frame, nullptr, 0xff262840u);
  SDL_Rect floor{0, 640, 1280, 80};
  SDL_FillRect(frame, &floor, 0xff4a3b33u);
  SDL_Rect light{300, 100, 360, 540};
  SDL_FillRect(frame, &light, 0xff6a6050u);
  const std::string problem = pim::render::writePng(frame, argv[1]);
  SDL_FreeSurface(frame);
  SDL_Quit();
  if (!problem.empty()) {
    std::fprintf(stderr, "pim_start_floor: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
