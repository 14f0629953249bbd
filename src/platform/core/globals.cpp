/*
 * Keeps a process-wide table of named globals as pairs of type and instance functions, searched
 * linearly by exact name.
 */
#include "platform/core/globals.h"

namespace pim {
namespace {
std::vector<ReflectedGlobals::Entry>& entries() {
  // Built on first use, so add works even during static initialisation.
  static std::vector<ReflectedGlobals::Entry> e;
  return e;
}
}  // namespace

bool ReflectedGlobals::add(std::string name, const TypeInfo& (*type)(), void* (*instance)()) {
  for (auto& e : entries())
    if (e.name == name) {
      e.type = type;
      e.instance = instance;
      return true;
    }
  entries().push_back({std::move(name), type, instance});
  return true;
}

// The pointer leads into the vector; adding a new name may invalidate it.
const ReflectedGlobals::Entry* ReflectedGlobals::find(std::string_view name) {
  for (auto& e : entries())
    if (e.name == name) return &e;
  return nullptr;
}

std::vector<std::string> ReflectedGlobals::names() {
  std::vector<std::string> out;
  for (auto& e : entries()) out.push_back(e.name);
  return out;
}

}  // namespace pim
