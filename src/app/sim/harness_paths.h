#pragma once
// What a harness path names (shared by the path reads and writes and the `call` verb).

#include <string>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace pim::sim {

/// Splits "A/B/Comp.field" at the first '.' after the last '/'.
bool splitPath(const std::string& path, std::string& owner, std::string& member);

/// A path's owner: a reflected global or component (type + instance), else an object (or none).
struct Owner {
  const TypeInfo* type = nullptr;
  void* instance = nullptr;
  GameObject* object = nullptr;
};
Owner resolveOwner(Engine& engine, const std::string& owner);

}  // namespace pim::sim
