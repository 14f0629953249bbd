#pragma once
// Named process-wide objects whose reflected fields the harness and tools may read and write
// ("GlobalGameSettings.currentGameSeason"). The game registers its own global state here.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflection.h"

namespace pim {

class ReflectedGlobals {
public:
  struct Entry {
    std::string name;
    const TypeInfo& (*type)();
    void* (*instance)();
  };
  /// Registers a global; a later registration of the same name replaces the earlier one.
  static bool add(std::string name, const TypeInfo& (*type)(), void* (*instance)());
  static const Entry* find(std::string_view name);
  static std::vector<std::string> names();
};

}  // namespace pim
