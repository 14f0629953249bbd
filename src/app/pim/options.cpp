/*
 * Turns the program's arguments into a CommandLine: addOptions binds each flag to a field of
 * Options, then parseCommandLine runs CLI11 over the arguments and translates what it throws into
 * an action and a text. The action stays Run unless a handler or the exclusion check changes it.
 * Printing and exiting are left to the caller.
 */
#include "app/pim/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#ifndef PIM_VERSION
#define PIM_VERSION "unknown"
#endif

namespace pim::app {
namespace {

// Range checks whose wording the help does not repeat (the flag's own text says enough).
CLI::Validator quietRange(int low, int high) { return CLI::Range(low, high).description(""); }

// CLI11 keeps references to the fields of `o` and writes them during the parse, so `o` has to
// outlive it. The checks see only values given on the command line: an absent --width leaves the
// default 0, while `--width 0` is an error because the range starts at 320.
void addOptions(CLI::App& app, Options& o) {
  app.add_option("--scene", o.scene, "Start in scene NAME (the list is below)")->type_name("NAME");
  app.add_option("--data-dir,--assets", o.dataDir, "Read the game's data from DIR")->type_name("DIR");
  app.add_option("--width", o.width, "Window width in points (default: remembered)")
      ->type_name("W")
      ->check(quietRange(320, 16384));
  app.add_option("--height", o.height, "Window height in points (default: remembered)")
      ->type_name("H")
      ->check(quietRange(180, 16384));
  app.add_flag("--fullscreen", o.fullscreen, "Start fullscreen (F11 or Alt+Enter toggles)");
  app.add_flag("--windowed", o.windowed, "Start in a window even if the settings say fullscreen");
  app.add_flag("--no-vsync", o.noVsync, "Do not wait for the display's vertical sync");
  app.add_flag("--mute", o.mute, "No sound this run");
  app.add_option("--screenshot", o.screenshot, "Render headless (no window), save FILE.png and exit")
      ->type_name("FILE.png");
  app.add_option("--frames", o.frames, "Frames to draw before the screenshot")
      ->type_name("N")
      ->check(quietRange(1, 1000000));
  app.add_option("--quit-after-frames", o.quitAfterFrames, "Quit the window after N frames")
      ->type_name("N")
      ->check(quietRange(1, 1000000));
  app.add_flag("-v,--verbose", o.verbose, "Log debug lines too");
  app.add_option("--record", o.record,
                 "Write every input of this session to FILE as a pim-sim script (exact 1/60 s frames)")
      ->type_name("FILE");
  app.set_version_flag("--version", versionLine(), "Print the version and exit");
}

}  // namespace

std::string versionLine() { return std::string("pim ") + PIM_VERSION; }

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  CLI::App app("Pim: a side-view stealth game. Esc pauses a level (and quits elsewhere); F11 or Alt+Enter toggles fullscreen.", "pim");
  app.get_formatter()->column_width(30);
  addOptions(app, result.options);
  // For example `--width 800` is handed over as {"800", "--width"}.
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
    // Runs only when the parse threw nothing, so asking for --help together with both flags still
    // gives the help.
    if (result.options.fullscreen && result.options.windowed) {
      result.action = CommandLine::Action::Error;
      result.text = "--fullscreen and --windowed exclude each other";
    }
  } catch (const CLI::CallForHelp&) {
    result.action = CommandLine::Action::Help;
    // The loop after this cuts the tail to a single newline: "x\n\n\n" becomes "x\n".
    result.text = app.help();
    while (result.text.ends_with("\n\n")) result.text.pop_back();
    // The data directory decides the scene list the help shows; take it even though parsing stopped.
    if (auto* dir = app.get_option("--data-dir"); dir && !dir->results().empty()) result.options.dataDir = dir->results().back();
  } catch (const CLI::CallForVersion&) {
    result.action = CommandLine::Action::Version;
    result.text = versionLine();
  } catch (const CLI::ParseError& e) {
    // The help and version exceptions derive from ParseError, so this handler has to come last or
    // both requests would end as errors.
    result.action = CommandLine::Action::Error;
    result.text = e.what();
  }
  return result;
}

}  // namespace pim::app
