// Helper for the kill test: writes generations to the store until it is killed.
// Each generation N is one batch that sets 100 keys and "batch/generation" to N, followed by one
// write-through write of "single/generation" = N. After each commit it prints "B N" or "S N" on
// stdout (unbuffered), so the parent knows what was committed before the kill.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"

namespace {

void report(char kind, int generation) {
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%c %d\n", kind, generation);
  if (write(STDOUT_FILENO, line, static_cast<std::size_t>(n)) != n) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s STORE_PATH\n", argv[0]);
    return 2;
  }
  pim::log::setStderrEnabled(false);
  auto store = pim::store::SqliteStore::open(argv[1]);
  if (store->report().status == pim::store::OpenStatus::MovedAside ||
      store->report().status == pim::store::OpenStatus::InMemoryFallback) {
    return 4;  // the parent checks the file itself; a child never works on a replaced store
  }
  std::string keys[100];
  for (int i = 0; i < 100; ++i) keys[i] = "batch/" + std::to_string(i);
  int generation = store->getInt("batch/generation", 0);
  // A kill between a batch and its single write leaves the single one behind; catch it up
  // first, so two such kills in a row cannot leave it two generations behind.
  if (store->getInt("single/generation", 0) < generation) {
    store->setInt("single/generation", generation);
    report('S', generation);
  }
  for (;;) {
    ++generation;
    {
      pim::store::KeyValueStore::Batch batch(*store);
      for (const std::string& key : keys) store->setInt(key, generation);
      store->setInt("batch/generation", generation);
    }
    report('B', generation);
    store->setInt("single/generation", generation);
    report('S', generation);
  }
}
