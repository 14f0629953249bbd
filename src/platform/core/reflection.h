#pragma once
// Field reflection. Every component (and the few plain objects the harness inspects) declares
// its fields once, by name and type; the scene loader, the harness and the tests read and write
// fields through that one declaration, as JSON values.
//
//   class Door : public pim::Component {
//     PIM_COMPONENT(Door)
//   public:
//     float speed = 1;
//     std::string state = "closed";
//     pim::ObjectRef frame;
//     template <class R> static void reflect(R& r) {
//       r.field("speed", &Door::speed);
//       r.field("state", &Door::state);
//       r.field("frame", &Door::frame);
//     }
//   };
//   PIM_REGISTER_COMPONENT(Door)   // in door.cpp
//
// A derived class calls its base's reflect first: `Base::reflect(r);`.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace pim {

class Component;
class GameObject;

using Json = nlohmann::json;

/// A reference named in data waits here until every object of the load exists.
struct PendingReference {
  std::string name;
  /// Binds the found object (nullptr when none was found); returns an error text or "".
  std::function<std::string(GameObject*)> bind;
};

/// What a field write needs besides the value: where to resolve references.
struct FieldContext {
  /// Resolves a name or path now; used by the harness and run-time writes.
  std::function<GameObject*(std::string_view)> resolveNow;
  /// When set, references are queued here instead (scene loading resolves them at the end).
  std::vector<PendingReference>* pending = nullptr;

  void reference(std::string name, std::function<std::string(GameObject*)> bind);
};

/// Converts one field type to and from JSON. Specialise for new field types.
template <class T, class Enable = void>
struct FieldCodec;

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<Json(const void* object)> get;
  /// Returns "" on success or the reason the value was refused.
  std::function<std::string(void* object, const Json& value, FieldContext& context)> set;
};

/// A callable operation of a reflected type: the harness's `call` verb and the game's calls
/// across folders (a lower folder reaching a component of a higher one by type name) use it.
struct OperationInfo {
  std::string name;
  std::vector<std::string> parameterTypes;
  std::string resultType;  // "void" when it returns nothing
  /// Converts `args` (a JSON array), calls, and stores the result (null for void). Returns "" on
  /// success or the reason the call was refused (argument count or types).
  std::function<std::string(void* object, const Json& args, Json& result, FieldContext& context)> call;
};

class TypeInfo {
public:
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  /// Creates a default instance; set for registered components only.
  std::function<std::unique_ptr<Component>()> create;

  const FieldInfo* findField(std::string_view fieldName) const;
  const OperationInfo* findOperation(std::string_view operationName) const;
};

namespace detail {
template <class A>
using OperationArg = std::remove_cvref_t<A>;

template <class Ret, class Invoke, class... Args, size_t... I>
std::string callWithJson(Invoke&& invoke, const Json& args, Json& result, FieldContext& ctx,
                         std::index_sequence<I...>) {
  constexpr size_t count = sizeof...(Args);
  if (!args.is_array()) return "expected a list of " + std::to_string(count) + " arguments";
  if (args.size() != count)
    return "expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", got " +
           std::to_string(args.size());
  std::tuple<OperationArg<Args>...> values{};
  std::string error;
  // Convert left to right and stop at the first refusal.
  auto convert = [&](auto& value, size_t index) {
    if (!error.empty()) return;
    using V = std::remove_cvref_t<decltype(value)>;
    std::string e = FieldCodec<V, void>::fromJson(value, args[index], ctx);
    if (!e.empty()) error = "argument " + std::to_string(index + 1) + ": " + e;
  };
  (convert(std::get<I>(values), I), ...);
  (void)convert;  // unused for operations without arguments
  if (!error.empty()) return error;
  if constexpr (std::is_void_v<Ret>) {
    invoke(std::get<I>(values)...);
    result = nullptr;
  } else {
    result = FieldCodec<std::remove_cvref_t<Ret>, void>::toJson(invoke(std::get<I>(values)...));
  }
  return "";
}

template <class Ret>
std::string resultTypeName() {
  if constexpr (std::is_void_v<Ret>) return "void";
  else return FieldCodec<std::remove_cvref_t<Ret>, void>::typeName();
}
}  // namespace detail

/// Builder handed to `reflect`.
template <class T>
class Reflect {
public:
  explicit Reflect(TypeInfo& info) : info_(info) {}

  template <class F, class C>
  Reflect& field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field must belong to the reflected class or a base");
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<F>::typeName();
    f.get = [member](const void* obj) { return FieldCodec<F>::toJson(static_cast<const T*>(obj)->*member); };
    f.set = [member](void* obj, const Json& value, FieldContext& ctx) {
      return FieldCodec<F>::fromJson(static_cast<T*>(obj)->*member, value, ctx);
    };
    add(std::move(f));
    return *this;
  }

  /// An enum field written in data by name (or by its integer value).
  template <class E, class C>
  Reflect& enumField(const char* name, E C::*member, std::initializer_list<std::pair<const char*, E>> names) {
    static_assert(std::is_enum_v<E>);
    std::vector<std::pair<std::string, E>> table;
    for (auto& [n, v] : names) table.emplace_back(n, v);
    FieldInfo f;
    f.name = name;
    f.typeName = "enum";
    f.get = [member, table](const void* obj) -> Json {
      E v = static_cast<const T*>(obj)->*member;
      for (auto& [n, e] : table)
        if (e == v) return n;
      return static_cast<long long>(v);
    };
    f.set = [member, table](void* obj, const Json& value, FieldContext&) -> std::string {
      E& target = static_cast<T*>(obj)->*member;
      if (value.is_string()) {
        for (auto& [n, e] : table)
          if (n == value.get<std::string>()) {
            target = e;
            return "";
          }
        return "unknown value \"" + value.get<std::string>() + "\"";
      }
      if (value.is_number_integer()) {
        for (auto& [n, e] : table)
          if (static_cast<long long>(e) == value.get<long long>()) {
            target = e;
            return "";
          }
        return "unknown value " + std::to_string(value.get<long long>());
      }
      return "expected enum name, got " + std::string(value.type_name());
    };
    add(std::move(f));
    return *this;
  }

  /// A computed field: read and write through functions (e.g. a value kept elsewhere).
  Reflect& property(const char* name, std::string typeName, std::function<Json(const T&)> get,
                    std::function<std::string(T&, const Json&)> set) {
    FieldInfo f;
    f.name = name;
    f.typeName = std::move(typeName);
    f.get = [get](const void* obj) { return get(*static_cast<const T*>(obj)); };
    f.set = [set](void* obj, const Json& v, FieldContext&) { return set(*static_cast<T*>(obj), v); };
    add(std::move(f));
    return *this;
  }

  /// A callable operation: `r.operation("gotTarget", &PimScript::gotTarget)`. Arguments and the
  /// result use the field codecs, so every field type may be passed or returned.
  template <class C, class Ret, class... Args>
  Reflect& operation(const char* name, Ret (C::*fn)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "operation must belong to the reflected class or a base");
    return addOperation<Ret, Args...>(name, [](void* obj) { return static_cast<C*>(static_cast<T*>(obj)); }, fn);
  }
  template <class C, class Ret, class... Args>
  Reflect& operation(const char* name, Ret (C::*fn)(Args...) const) {
    static_assert(std::is_base_of_v<C, T>, "operation must belong to the reflected class or a base");
    return addOperation<Ret, Args...>(name, [](void* obj) { return static_cast<const C*>(static_cast<T*>(obj)); },
                                      fn);
  }

private:
  template <class Ret, class... Args, class Cast, class Fn>
  Reflect& addOperation(const char* name, Cast cast, Fn fn) {
    OperationInfo op;
    op.name = name;
    (op.parameterTypes.push_back(std::string(FieldCodec<detail::OperationArg<Args>, void>::typeName())), ...);
    op.resultType = detail::resultTypeName<Ret>();
    op.call = [cast, fn](void* obj, const Json& args, Json& result, FieldContext& ctx) -> std::string {
      auto* self = cast(obj);
      auto invoke = [self, fn](auto&... a) -> decltype(auto) { return (self->*fn)(a...); };
      return detail::callWithJson<Ret, decltype(invoke)&, Args...>(invoke, args, result, ctx,
                                                                   std::index_sequence_for<Args...>{});
    };
    for (auto& existing : info_.operations)
      if (existing.name == op.name) {
        existing = std::move(op);
        return *this;
      }
    info_.operations.push_back(std::move(op));
    return *this;
  }

  void add(FieldInfo f) {
    for (auto& existing : info_.fields)
      if (existing.name == f.name) {
        existing = std::move(f);  // a derived class may redeclare a base field
        return;
      }
    info_.fields.push_back(std::move(f));
  }
  TypeInfo& info_;
};

template <class T>
TypeInfo makeTypeInfo(const char* name) {
  TypeInfo info;
  info.name = name;
  Reflect<T> r(info);
  if constexpr (requires { T::reflect(r); }) T::reflect(r);
  return info;
}

/// Reads a field as JSON; returns false when the type has no such field.
bool getField(const TypeInfo& type, const void* object, std::string_view field, Json& out);
/// Calls an operation with a JSON array of arguments; returns "" or an error naming the operation
/// and the reason (unknown operation, argument count or types). `result` is null for void.
std::string callOperation(const TypeInfo& type, void* object, std::string_view operation, const Json& args,
                          Json& result, FieldContext& context);
/// Writes a field from JSON; returns "" or an error naming the field and the reason.
std::string setField(const TypeInfo& type, void* object, std::string_view field, const Json& value,
                     FieldContext& context);

// ---- codecs of the built-in field types ----

std::string typeMismatch(std::string_view expected, const Json& value);

/// Largest magnitude a float read from data may have: far beyond any sane position, size or
/// time, and far enough below the float range that sums and squares stay finite.
inline constexpr double kMaxDataFloat = 1e9;
/// "" when `value` is finite and within kMaxDataFloat, else the error text.
std::string checkDataFloat(double value);

template <>
struct FieldCodec<bool> {
  static const char* typeName() { return "bool"; }
  static Json toJson(bool v) { return v; }
  static std::string fromJson(bool& out, const Json& v, FieldContext&) {
    if (!v.is_boolean()) return typeMismatch("bool", v);
    out = v.get<bool>();
    return "";
  }
};

template <>
struct FieldCodec<int> {
  static const char* typeName() { return "int"; }
  static Json toJson(int v) { return v; }
  static std::string fromJson(int& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<float> {
  static const char* typeName() { return "float"; }
  static Json toJson(float v) { return v; }
  static std::string fromJson(float& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<double> {
  static const char* typeName() { return "double"; }
  static Json toJson(double v) { return v; }
  static std::string fromJson(double& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<std::string> {
  static const char* typeName() { return "string"; }
  static Json toJson(const std::string& v) { return v; }
  static std::string fromJson(std::string& out, const Json& v, FieldContext&) {
    if (!v.is_string()) return typeMismatch("string", v);
    out = v.get<std::string>();
    return "";
  }
};

/// Operation arguments only: the view refers to the JSON argument, which outlives the call.
template <>
struct FieldCodec<std::string_view> {
  static const char* typeName() { return "string"; }
  static Json toJson(std::string_view v) { return std::string(v); }
  static std::string fromJson(std::string_view& out, const Json& v, FieldContext&) {
    if (!v.is_string()) return typeMismatch("string", v);
    out = v.get_ref<const std::string&>();
    return "";
  }
};

template <>
struct FieldCodec<Vec2> {
  static const char* typeName() { return "vec2"; }
  static Json toJson(Vec2 v) { return Json::array({v.x, v.y}); }
  static std::string fromJson(Vec2& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<Vec3> {
  static const char* typeName() { return "vec3"; }
  static Json toJson(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
  static std::string fromJson(Vec3& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<Color> {
  static const char* typeName() { return "color"; }
  static Json toJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
  /// Accepts [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
  static std::string fromJson(Color& out, const Json& v, FieldContext&);
};

template <>
struct FieldCodec<ObjectRef> {
  static const char* typeName() { return "object"; }
  static Json toJson(const ObjectRef& r);
  /// A name or path ("Parent/Child"); null or "" clears the reference.
  static std::string fromJson(ObjectRef& out, const Json& v, FieldContext& ctx);
};

std::string bindComponentRef(GameObject* go, const std::function<bool(GameObject*)>& assign,
                             std::string_view componentType);

template <class T>
struct FieldCodec<ComponentRef<T>> {
  static const char* typeName() { return "component"; }
  static Json toJson(const ComponentRef<T>& r) { return r.get() ? Json(r.name()) : Json(nullptr); }
  static std::string fromJson(ComponentRef<T>& out, const Json& v, FieldContext& ctx) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
      out.reset();
      return "";
    }
    if (!v.is_string()) return typeMismatch("object name", v);
    std::string name = v.get<std::string>();
    ComponentRef<T>* target = &out;
    ctx.reference(name, [target, name](GameObject* go) {
      return bindComponentRef(
          go,
          [target, name](GameObject* g) {
            T* c = findComponentOn<T>(g);
            if (c) target->set(c, name);
            return c != nullptr;
          },
          T::staticType().name);
    });
    return "";
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string typeName() { return std::string("list<") + FieldCodec<T>::typeName() + ">"; }
  static Json toJson(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::toJson(e));
    return out;
  }
  static std::string fromJson(std::vector<T>& out, const Json& v, FieldContext& ctx) {
    if (!v.is_array()) return typeMismatch("list", v);
    std::vector<T> result(v.size());
    // References bind into the elements later, so the list must already hold its final storage.
    out = std::move(result);
    for (size_t i = 0; i < v.size(); ++i) {
      std::string err = FieldCodec<T>::fromJson(out[i], v[i], ctx);
      if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
    }
    return "";
  }
};

}  // namespace pim
