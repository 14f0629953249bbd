#include "platform/render/frame_pacer.h"

#include <SDL.h>

#include <cmath>

namespace pim::render {
namespace {

double sdlNow() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void sdlSleep(double seconds) {
  // SDL_Delay has millisecond resolution and may oversleep a little; sleep the whole
  // milliseconds and spin the rest so frames stay even.
  double until = sdlNow() + seconds;
  auto ms = static_cast<Uint32>(std::floor(seconds * 1000.0));
  if (ms > 1) SDL_Delay(ms - 1);
  while (sdlNow() < until) {
  }
}

}  // namespace

FramePacer::FramePacer(double framesPerSecond) : FramePacer(framesPerSecond, sdlNow, sdlSleep) {}

FramePacer::FramePacer(double framesPerSecond, Clock clock, Sleep sleep)
    : rate_(framesPerSecond), clock_(std::move(clock)), sleep_(std::move(sleep)) {}

void FramePacer::setTargetRate(double framesPerSecond) {
  rate_ = framesPerSecond;
  next_ = -1;
}

double FramePacer::wait() {
  if (rate_ <= 0) return 0;
  const double period = 1.0 / rate_;
  const double now = clock_();
  if (next_ < 0) {
    next_ = now + period;
    return 0;
  }
  if (now >= next_) {
    // Late: start a fresh schedule instead of rushing the next frames.
    next_ = (now - next_ < period) ? next_ + period : now + period;
    return 0;
  }
  const double slept = next_ - now;
  sleep_(slept);
  next_ += period;
  return slept;
}

}  // namespace pim::render
