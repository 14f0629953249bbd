// pim-sim: runs a scenario script headless and prints the report as JSON.
//   pim-sim SCRIPT.json [--assets DIR] [--quiet]
//   pim-sim --help-steps [--json]
// Exit status 0 when every step ran and every expectation held, 1 otherwise, 2 on bad usage.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "platform/core/log.h"

namespace {

const char* kUsage =
    "usage: pim-sim SCRIPT.json [--assets DIR] [--quiet]\n"
    "       pim-sim --help-steps [--json]\n"
    "Runs a scenario headless; see docs/harness.md. --help-steps lists every step and top-level key.\n";

void printSteps(const pim::sim::Harness& harness, bool json) {
  if (json) {
    pim::Json keys = pim::Json::array();
    for (const auto& [arg, help] : pim::sim::Harness::scriptKeys())
      keys.push_back({{"name", arg.name}, {"type", pim::sim::argTypeName(arg.type)}, {"help", help}});
    std::cout << pim::Json{{"keys", keys}, {"steps", harness.verbs().describe()}}.dump(2) << std::endl;
    return;
  }
  std::cout << "Top-level keys:\n";
  for (const auto& [arg, help] : pim::sim::Harness::scriptKeys())
    std::cout << "  " << arg.name << " <" << pim::sim::argTypeName(arg.type) << ">  " << help << "\n";
  std::cout << "\nSteps (one verb per step; steps are counted from 1):\n" << harness.verbs().helpText();
}

}  // namespace

int main(int argc, char** argv) {
  std::string script;
  pim::sim::HarnessOptions options = pim::sim::defaultHarnessOptions();
  bool quiet = false, helpSteps = false, json = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc) {
      options.assetsRoot = argv[++i];
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--help-steps") {
      helpSteps = true;
    } else if (a == "--json") {
      json = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (script.empty() && !a.starts_with("--")) {
      script = a;
    } else {
      std::fprintf(stderr, "pim-sim: unexpected argument %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (helpSteps) {
    pim::sim::Harness harness(options);
    printSteps(harness, json);
    return 0;
  }
  if (script.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  pim::log::setStderrEnabled(!quiet);
  pim::Json report;
  try {
    pim::sim::Harness harness(options);
    report = harness.runFile(script);
  } catch (const std::exception& e) {
    // Steps turn their own failures into errors; this is the last guard, so a bad script never
    // ends the program any other way than with a report and status 1.
    report = {{"ok", false}, {"failures", pim::Json::array({{{"error", std::string("the run failed: ") + e.what()}}})}};
  }
  // Text from the script may not be valid UTF-8; replace what is not rather than throw.
  std::cout << report.dump(2, ' ', false, pim::Json::error_handler_t::replace) << std::endl;
  return report.value("ok", false) ? 0 : 1;
}
