#include "app/pim/options.h"

#include <charconv>

namespace pim::app {
namespace {

bool toInt(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string usage() {
  return "usage: pim [--scene NAME] [--width W] [--height H] [--fullscreen] [--no-vsync]\n"
         "           [--assets DIR] [--quit-after-frames N] [--record FILE.json]\n"
         "           [--screenshot FILE.png [--frames N]]   (headless: no window)\n"
         "Esc or closing the window quits; F11 toggles fullscreen.\n"
         "--record writes the session as a pim-sim script (exact 1/60 s frames while recording).\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto number = [&](int& out, int minimum) {
      std::string text;
      if (!value(text)) return false;
      if (!toInt(text, out) || out < minimum) {
        error = a + ": expected a whole number of at least " + std::to_string(minimum) + ", got \"" + text + "\"";
        return false;
      }
      return true;
    };
    bool ok = true;
    if (a == "--scene")
      ok = value(o.scene);
    else if (a == "--assets")
      ok = value(o.assetsRoot);
    else if (a == "--width")
      ok = number(o.width, 16);
    else if (a == "--height")
      ok = number(o.height, 16);
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--no-vsync")
      o.vsync = false;
    else if (a == "--screenshot")
      ok = value(o.screenshot);
    else if (a == "--frames")
      ok = number(o.frames, 1);
    else if (a == "--quit-after-frames")
      ok = number(o.quitAfterFrames, 1);
    else if (a == "--record")
      ok = value(o.record);
    else if (a == "--help" || a == "-h")
      o.help = true;
    else {
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
  }
  return o;
}

}  // namespace pim::app
