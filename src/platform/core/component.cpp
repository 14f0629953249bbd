/*
 * Connects a component to its object and engine, and keeps the process-wide table of component
 * types by name. Switching a live component on or off has the engine deliver the matching
 * callbacks.
 */
#include "platform/core/component.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pim {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !isDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before the object goes live only the flag changes; goLive acts on it later.
  if (!gameObject_ || !gameObject_->live_) return;
  if (isActiveAndEnabled())
    engine().componentBecameActive(*this);
  else
    engine().componentBecameInactive(*this);
}

namespace {
std::map<std::string, ComponentRegistry::TypeGetter, std::less<>>& registry() {
  // Built on first use, because registrations run during static initialisation of other source
  // files, in no fixed order between them.
  static std::map<std::string, ComponentRegistry::TypeGetter, std::less<>> r;
  return r;
}
}  // namespace

bool ComponentRegistry::add(TypeGetter getter) {
  registry()[getter().name] = getter;
  return true;
}

const TypeInfo* ComponentRegistry::find(std::string_view name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : &it->second();
}

std::vector<const TypeInfo*> ComponentRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, getter] : registry()) out.push_back(&getter());
  return out;
}

}  // namespace pim
