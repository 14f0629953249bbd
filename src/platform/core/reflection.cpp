/*
 * Carries field reads, field writes and operation calls by name from JSON to C++ objects through
 * the tables in TypeInfo, and converts the built-in field types. Writes and calls report failure
 * as text, with an empty string meaning success. A reference may name an object that does not
 * exist yet, so its codec hands a bind function to FieldContext::reference, which queues it while
 * a scene loads. A run-time write through setField queues too, but binds before it returns, so a
 * dangling name comes back as an error.
 */
#include "platform/core/reflection.h"

#include "platform/core/json_read.h"

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"

namespace pim {

void FieldContext::reference(std::string name, std::function<std::string(GameObject*)> bind) {
  // The queue wins over resolveNow. What `bind` captures must still be valid when the queue is
  // worked off, long after this call has returned.
  if (pending) {
    pending->push_back({std::move(name), std::move(bind)});
    return;
  }
  GameObject* go = resolveNow ? resolveNow(name) : nullptr;
  std::string err = bind(go);
  (void)err;  // run-time writes report through setField below
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view operationName) const {
  for (const auto& op : operations)
    if (op.name == operationName) return &op;
  return nullptr;
}

bool getField(const TypeInfo& type, const void* object, std::string_view field, Json& out) {
  const FieldInfo* f = type.findField(field);
  if (!f) return false;
  // `out` keeps its old value when the field is unknown.
  out = f->get(object);
  return true;
}

std::string callOperation(const TypeInfo& type, void* object, std::string_view operation, const Json& args,
                          Json& result, FieldContext& context) {
  const OperationInfo* op = type.findOperation(operation);
  if (!op) return "unknown operation \"" + std::string(operation) + "\" of " + type.name;
  std::string err = op->call(object, args, result, context);
  // The prefix tells the caller which call was refused, as in "Door.open: expected 1 argument, got
  // 0".
  if (!err.empty()) return type.name + "." + op->name + ": " + err;
  return "";
}

std::string setField(const TypeInfo& type, void* object, std::string_view field, const Json& value,
                     FieldContext& context) {
  const FieldInfo* f = type.findField(field);
  if (!f) return "unknown field \"" + std::string(field) + "\" of " + type.name;
  if (context.pending) return f->set(object, value, context);
  // Run-time write: resolve references now and report a dangling one.
  std::vector<PendingReference> refs;
  // The local queue holds each bind back until the codec is done, so that its error text can be
  // returned from here. A list field may queue one reference per element.
  FieldContext local{context.resolveNow, &refs};
  std::string err = f->set(object, value, local);
  if (!err.empty()) return err;
  for (auto& r : refs) {
    GameObject* go = context.resolveNow ? context.resolveNow(r.name) : nullptr;
    std::string bindErr = r.bind(go);
    // Stops at the first failure; references bound earlier in the loop stay bound.
    if (!bindErr.empty()) return bindErr;
  }
  return "";
}

std::string typeMismatch(std::string_view expected, const Json& value) {
  // describeJson never dumps a container whole: data of any size or depth gives a short message.
  return "expected " + std::string(expected) + ", got " +
         (value.is_array() || value.is_object() ? describeJson(value)
                                                : std::string(value.type_name()) + " " + describeJson(value));
}

std::string FieldCodec<int>::fromJson(int& out, const Json& v, FieldContext&) {
  // This test has to come first, because is_number_integer is also true for unsigned numbers.
  if (v.is_number_unsigned()) {  // read as signed, 2^64 − 1 would pass as −1
    if (v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
      return "integer out of range";
    out = static_cast<int>(v.get<unsigned long long>());
    return "";
  }
  if (v.is_number_integer()) {
    long long x = v.get<long long>();
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return "integer out of range";
    out = static_cast<int>(x);
    return "";
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Whole floats pass, so 3.0 reads as 3 while 3.5 is a type mismatch. The bound is 2^31:
    // casting a larger value to int would be undefined behaviour.
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 2147483648.0) {
      out = static_cast<int>(d);
      return "";
    }
  }
  return typeMismatch("int", v);
}

std::string checkDataFloat(double value) {
  // NaN has to be caught here, since it compares false with the limit below and would pass.
  if (!std::isfinite(value)) return "number is not finite";
  if (std::fabs(value) > kMaxDataFloat) return "number out of range (at most 1e9 in magnitude)";
  return "";
}

std::string FieldCodec<float>::fromJson(float& out, const Json& v, FieldContext&) {
  if (!v.is_number()) return typeMismatch("float", v);
  double d = v.get<double>();
  // Checked as a double, before narrowing: 1e300 does not fit a float. A refused value leaves
  // `out` unchanged.
  if (std::string err = checkDataFloat(d); !err.empty()) return err;
  out = static_cast<float>(d);
  return "";
}

std::string FieldCodec<double>::fromJson(double& out, const Json& v, FieldContext&) {
  if (!v.is_number()) return typeMismatch("double", v);
  out = v.get<double>();
  if (!std::isfinite(out)) return "number is not finite";
  return "";
}

namespace {
// Reads between minCount and maxCount numbers into `out`, which needs room for maxCount. Slots
// past the end of the list keep what the caller put there, which is how a missing z becomes 0 and
// a missing alpha 1.
std::string readFloats(const Json& v, float* out, size_t minCount, size_t maxCount, std::string_view what) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return typeMismatch(what, v);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return typeMismatch(what, v);
    const double d = v[i].get<double>();
    if (std::string err = checkDataFloat(d); !err.empty()) return err;
    out[i] = static_cast<float>(d);
  }
  return "";
}
}  // namespace

std::string FieldCodec<Vec2>::fromJson(Vec2& out, const Json& v, FieldContext&) {
  float f[2] = {0, 0};
  std::string err = readFloats(v, f, 2, 2, "[x, y]");
  if (err.empty()) out = {f[0], f[1]};
  return err;
}

std::string FieldCodec<Vec3>::fromJson(Vec3& out, const Json& v, FieldContext&) {
  float f[3] = {0, 0, 0};
  std::string err = readFloats(v, f, 2, 3, "[x, y] or [x, y, z]");
  if (err.empty()) out = {f[0], f[1], f[2]};
  return err;
}

std::string FieldCodec<Color>::fromJson(Color& out, const Json& v, FieldContext&) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return "expected colour \"#rrggbb\" or \"#rrggbbaa\"";
    unsigned parts[4] = {0, 0, 0, 255};
    // Each round reads the two digits after index i, so i = 0, 2, 4 (and 6 with alpha) fill parts
    // 0 to 3. "#ff8000" gives 255, 128, 0 and the preset alpha 255, stored as 1, 0.502, 0, 1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      unsigned value = 0;
      for (size_t k = 1; k <= 2; ++k) {
        char ch = s[i + k];
        value <<= 4;
        if (ch >= '0' && ch <= '9') value |= static_cast<unsigned>(ch - '0');
        else if (ch >= 'a' && ch <= 'f') value |= static_cast<unsigned>(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F') value |= static_cast<unsigned>(ch - 'A' + 10);
        else return "bad hex digit in colour \"" + s + "\"";
      }
      parts[i / 2] = value;
    }
    out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
    return "";
  }
  float f[4] = {1, 1, 1, 1};
  std::string err = readFloats(v, f, 3, 4, "[r, g, b] or [r, g, b, a]");
  if (err.empty()) out = {f[0], f[1], f[2], f[3]};
  return err;
}

Json FieldCodec<ObjectRef>::toJson(const ObjectRef& r) {
  GameObject* go = r.get();
  // Gives the object's current name, not the text the reference was set with, and null once the
  // object is destroyed.
  return go ? Json(go->name()) : Json(nullptr);
}

std::string FieldCodec<ObjectRef>::fromJson(ObjectRef& out, const Json& v, FieldContext& ctx) {
  if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
    out.reset();
    return "";
  }
  if (!v.is_string()) return typeMismatch("object name", v);
  std::string name = v.get<std::string>();
  // The bind function writes through this pointer later, so the field must not move before then.
  // The list codec gives its vector the final size first for this reason.
  ObjectRef* target = &out;
  ctx.reference(name, [target, name](GameObject* go) -> std::string {
    if (!go) return "no object named \"" + name + "\"";
    target->set(go, name);
    return "";
  });
  return "";
}

std::string bindComponentRef(GameObject* go, const std::function<bool(GameObject*)>& assign,
                             std::string_view componentType) {
  // Null is refused before `assign` runs, so `assign` can count on an object; its false result
  // means the component was not found there.
  if (!go) return "no object for the " + std::string(componentType) + " reference";
  if (!assign(go)) return "object \"" + go->name() + "\" has no " + std::string(componentType);
  return "";
}

}  // namespace pim
