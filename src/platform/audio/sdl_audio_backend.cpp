#include "platform/audio/sdl_audio_backend.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <SDL.h>

#include "platform/audio/clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace pim::audio {
namespace {

// Sound libraries below SDL (ALSA above all) print their own complaints straight to stderr
// while SDL probes for a device: a machine without a sound card gets a screenful before the
// game's own one-line warning. While it lives, this catches what is written to stderr and hands
// it to the log as debug lines (seen with --verbose and in the log file), not on the console.
class QuietStderr {
public:
  QuietStderr() {
    std::fflush(stderr);
    capture_ = std::tmpfile();
    saved_ = capture_ ? dup(STDERR_FILENO) : -1;
    if (saved_ >= 0 && dup2(fileno(capture_), STDERR_FILENO) < 0) {
      close(saved_);
      saved_ = -1;
    }
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
    if (!capture_) return;
    std::rewind(capture_);
    char line[512];
    while (std::fgets(line, sizeof line, capture_)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (!text.empty()) log::debug("audio driver: " + text);
    }
    std::fclose(capture_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

private:
  std::FILE* capture_ = nullptr;
  int saved_ = -1;
};

void SDLCALL pullFromMixer(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<Mixer*>(user);
  const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * Mixer::kChannels);
  mixer->mix(reinterpret_cast<float*>(stream), frames);  // NOLINT: SDL hands raw bytes
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(Mixer& mixer, int bufferFrames, std::string& error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio did not start: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = Clip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 128, 8192));
  want.callback = pullFromMixer;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to the device's own format behind the callback.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("no audio device opened: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->device_ = device;
  const char* driver = SDL_GetCurrentAudioDriver();
  backend->driver_ = driver ? driver : "";
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) {
    // Closing waits for a running callback to return, so the mixer is not touched afterwards.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

}  // namespace pim::audio
