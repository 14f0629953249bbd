// Reading and writing what a path names: an object's property, a component's reflected field,
// a global's field, and elements of list fields ("GlobalGameSettings.levels[5]").

#include <charconv>

#include "app/sim/harness.h"
#include "app/sim/harness_paths.h"
#include "platform/core/globals.h"

namespace pim::sim {
namespace {

// Turns a text path into a value in the running engine and back. read and write share one route:
// splitPath cuts the path into owner and member, splitIndices takes the bracketed indices off the
// member, and resolveOwner finds the global, component or object the owner names. Globals and
// components then go through their reflected fields, objects through a fixed list of properties.
// Values travel as JSON, so an index is applied to the JSON of the whole value. Both return false
// with the reason in error, and both need engine_ to exist.
Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Assigns the codec's result to error, so success also clears any older text; an empty string is
// what counts as success.
bool readVec(const Json& j, Vec3& out, std::string& error) {
  FieldContext ctx;
  error = FieldCodec<Vec3>::fromJson(out, j, ctx);
  return error.empty();
}

// "levels[5][2]" → "levels" and {5, 2}; false when a bracket is malformed.
bool splitIndices(const std::string& member, std::string& name, std::vector<size_t>& indices, std::string& error) {
  size_t open = member.find('[');
  // Without a '[' open is npos: substr then takes the whole member, the loop is skipped and no
  // index is added.
  name = member.substr(0, open);
  while (open != std::string::npos) {
    size_t close = member.find(']', open);
    if (close == std::string::npos) {
      error = "\"" + member + "\": a '[' without its ']'";
      return false;
    }
    const char* first = member.data() + open + 1;
    const char* last = member.data() + close;
    size_t index = 0;
    auto [end, ec] = std::from_chars(first, last, index);
    // ec covers "[]", "[-1]" and a number too large for size_t; end != last covers "[5x]", where
    // parsing stops after the 5 without an error.
    if (ec != std::errc() || end != last || first == last) {
      error = "\"" + member + "\": an index is a whole number ≥ 0, got \"" + member.substr(open + 1, close - open - 1) +
              "\"";
      return false;
    }
    indices.push_back(index);
    // In "levels[5][2]" the first ']' is at 8, so open moves to 9, the second '['. After the ']'
    // at 11 the text ends (size 12), and npos stops the loop.
    open = close + 1 < member.size() ? close + 1 : std::string::npos;
    if (open != std::string::npos && member[open] != '[') {
      error = "\"" + member + "\": nothing may follow an index but another index";
      return false;
    }
  }
  return true;
}

// The element `indices` name inside `value`; nullptr with `error` when one is out of range.
Json* element(Json& value, const std::vector<size_t>& indices, const std::string& path, std::string& error) {
  Json* at = &value;
  // With no indices the result is value itself, so read can call this for plain paths too. The
  // pointer leads into the caller's JSON and is good only while that JSON lives unchanged in
  // shape.
  for (size_t i : indices) {
    if (!at->is_array()) {
      error = path + ": a " + std::string(at->type_name()) + " has no elements";
      return nullptr;
    }
    if (i >= at->size()) {
      error = path + ": index " + std::to_string(i) + " is out of range (" + std::to_string(at->size()) + " elements)";
      return nullptr;
    }
    at = &(*at)[i];
  }
  return at;
}

}  // namespace

// Searching from the last slash lets names before it contain dots: "Room.1/Door.open" gives
// "Room.1/Door" and "open". An empty owner or member is refused, and the outputs are then left
// untouched.
bool splitPath(const std::string& path, std::string& owner, std::string& member) {
  size_t slash = path.rfind('/');
  size_t dot = path.find('.', slash == std::string::npos ? 0 : slash);
  if (dot == std::string::npos || dot == 0 || dot + 1 >= path.size()) return false;
  owner = path.substr(0, dot);
  member = path.substr(dot + 1);
  return true;
}

// The order settles clashes: a reflected global wins over an object of the same name, and for
// "A/B" a component B on object A wins over an object at that path. When nothing matches, all
// three pointers are null, which callers must test.
Owner resolveOwner(Engine& engine, const std::string& owner) {
  if (const auto* g = ReflectedGlobals::find(owner)) return {&g->type(), g->instance(), nullptr};
  if (size_t slash = owner.rfind('/'); slash != std::string::npos)
    if (GameObject* go = engine.findIncludingInactive(owner.substr(0, slash)))
      if (Component* c = go->getComponent(owner.substr(slash + 1))) return {&c->typeInfo(), c, nullptr};
  return {nullptr, nullptr, engine.findIncludingInactive(owner)};
}

bool Harness::read(const std::string& path, Json& value, std::string& error) {
  std::string owner, member, name;
  std::vector<size_t> indices;
  if (!splitPath(path, owner, member)) {
    error = "\"" + path + "\" is not Object.property, Object/Component.field or Global.field";
    return false;
  }
  if (!splitIndices(member, name, indices, error)) return false;
  const Owner target = resolveOwner(*engine_, owner);
  Json whole;
  if (target.type) {
    if (!getField(*target.type, target.instance, name, whole)) {
      error = target.type->name + " has no field \"" + name + "\"";
      return false;
    }
  } else {
    GameObject* go = target.object;
    // Answered before the null test below, so a script can ask about an object that is not there
    // and get false instead of an error.
    if (name == "exists" && indices.empty()) {
      value = go != nullptr;
      return true;
    }
    if (!go) {
      error = "no object or component \"" + owner + "\"";
      return false;
    }
    Transform& t = go->transform();
    if (name == "name")
      whole = go->name();
    else if (name == "tag")
      whole = go->tag();
    else if (name == "layer")
      whole = go->layer();
    else if (name == "active")
      whole = go->activeInHierarchy();
    else if (name == "activeSelf")
      whole = go->activeSelf();
    else if (name == "position")
      whole = vec(t.position());
    else if (name == "localPosition")
      whole = vec(t.localPosition());
    else if (name == "scale")
      whole = vec(t.localScale());
    else if (name == "rotation")
      whole = t.rotation();
    else if (name == "components") {
      whole = Json::array();
      for (auto& c : go->components()) whole.push_back(c->typeInfo().name);
    } else {
      error = "objects have no property \"" + name + "\"";
      return false;
    }
  }
  // Indices apply to object properties as well as fields: position is an array of three numbers,
  // so "Hero.position[1]" reads its y.
  Json* at = element(whole, indices, path, error);
  if (!at) return false;
  value = *at;
  return true;
}

bool Harness::write(const std::string& path, const Json& value, std::string& error) {
  std::string owner, member, name;
  std::vector<size_t> indices;
  if (!splitPath(path, owner, member)) {
    error = "\"" + path + "\" is not Object.property, Object/Component.field or Global.field";
    return false;
  }
  if (!splitIndices(member, name, indices, error)) return false;
  FieldContext ctx;
  ctx.resolveNow = [this](std::string_view n) { return engine_->findIncludingInactive(n); };
  const Owner target = resolveOwner(*engine_, owner);
  if (!indices.empty()) {
    // An element: read the whole value, change the element, write the whole value back, so
    // the field's own codec checks the result.
    if (!target.type && !target.object) {
      // Tested before the read because "exists" can be read on a missing object; the message would
      // then be about a boolean without elements.
      error = "no object or component \"" + owner + "\"";
      return false;
    }
    Json whole;
    // The recursion ends after one level, because name carries no brackets. Setting
    // "Hero.position[0]" to 5 when the position is [1, 2, 0] writes [5, 2, 0] to "Hero.position".
    if (!read(owner + "." + name, whole, error)) return false;
    Json* at = element(whole, indices, path, error);
    if (!at) return false;
    *at = value;
    return write(owner + "." + name, whole, error);
  }
  if (target.type) {
    error = setField(*target.type, target.instance, name, value, ctx);
    return error.empty();
  }
  GameObject* go = target.object;
  if (!go) {
    error = "no object or component \"" + owner + "\"";
    return false;
  }
  Vec3 v;
  // Type and range tests sit in the conditions so that an unfit value falls through to the last
  // branch: layer 32 ends as `cannot set "layer" to 32`. Properties that can only be read, such as
  // "components", end there too.
  if (name == "name" && value.is_string())
    go->setName(value.get<std::string>());
  else if (name == "tag" && value.is_string())
    go->setTag(value.get<std::string>());
  else if (name == "layer" && value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 31)
    go->setLayer(value.get<int>());
  else if ((name == "active" || name == "activeSelf") && value.is_boolean())
    go->setActive(value.get<bool>());
  else if (name == "position") {
    if (!readVec(value, v, error)) return false;
    go->transform().setPosition(v);
  } else if (name == "localPosition") {
    if (!readVec(value, v, error)) return false;
    go->transform().setLocalPosition(v);
  } else if (name == "scale") {
    if (!readVec(value, v, error)) return false;
    // A scale given as two numbers leaves z open; [2, 2] becomes (2, 2, 1), so depth stays
    // unscaled.
    if (value.size() == 2) v.z = 1;
    go->transform().setLocalScale(v);
  } else if (name == "rotation" && value.is_number())
    go->transform().setLocalRotation(value.get<float>());
  else {
    error = "cannot set \"" + name + "\" to " + value.dump();
    return false;
  }
  return true;
}

}  // namespace pim::sim
