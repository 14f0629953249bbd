// pim-sim: runs a scenario script headless and prints the report as JSON.
//   pim-sim SCRIPT.json [--assets DIR] [--quiet]
// Exit status 0 when every step ran and every expectation held, 1 otherwise, 2 on bad usage.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  std::string script;
  pim::sim::HarnessOptions options = pim::sim::defaultHarnessOptions();
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc) {
      options.assetsRoot = argv[++i];
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--help" || a == "-h") {
      std::puts("usage: pim-sim SCRIPT.json [--assets DIR] [--quiet]\nRuns a scenario headless; see docs/harness.md.");
      return 0;
    } else if (script.empty()) {
      script = a;
    } else {
      std::fprintf(stderr, "pim-sim: unexpected argument %s\n", a.c_str());
      return 2;
    }
  }
  if (script.empty()) {
    std::fprintf(stderr, "usage: pim-sim SCRIPT.json [--assets DIR] [--quiet]\n");
    return 2;
  }
  pim::log::setStderrEnabled(!quiet);
  pim::sim::Harness harness(options);
  pim::Json report = harness.runFile(script);
  std::cout << report.dump(2) << std::endl;
  return report.value("ok", false) ? 0 : 1;
}
