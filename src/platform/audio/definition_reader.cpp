/*
 * Reads typed fields from parsed JSON, and keeps the first problem found. Each getter looks its
 * field up through find(), which answers null once an error is recorded, so later reads fall
 * through to their defaults and a parser can run to its end before checking ok(). Callers pass the
 * path of the enclosing object, and join() and index() extend it to name the exact field in a
 * message.
 */
#include "platform/audio/definition_reader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pim::audio {
namespace {

// Stream formatting keeps messages short: 0.05 prints as "0.05", where std::to_string would give
// "0.050000". It rounds to six significant digits.
std::string formatNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

std::string DefinitionReader::join(std::string_view path, std::string_view key) {
  // A field of the root object has no leading dot: "" and "type" give "type".
  if (path.empty()) return std::string(key);
  std::string out(path);
  out += '.';
  out += key;
  return out;
}

std::string DefinitionReader::index(std::string_view path, std::size_t i) {
  return std::string(path) + "[" + std::to_string(i) + "]";
}

std::string_view DefinitionReader::typeName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    default:
      return "an unusable value";
  }
}

void DefinitionReader::fail(std::string field, std::string message) {
  // The first error wins, so problems that follow from it cannot hide the cause.
  if (error_) return;
  error_ = DefinitionError{file_, std::move(field), std::move(message)};
}

bool DefinitionReader::requireObject(const nlohmann::json& value, std::string_view path) {
  if (value.is_object()) return true;
  // Answers false even when an earlier error is kept instead of this one.
  fail(std::string(path), "expected an object, got " + std::string(typeName(value)));
  return false;
}

void DefinitionReader::rejectUnknownKeys(const nlohmann::json& object, std::string_view path,
                                         std::span<const std::string_view> allowed,
                                         std::span<const std::string_view> alsoAllowed) {
  if (!ok() || !object.is_object()) return;
  // The default nlohmann object is sorted by key, so of several unknown fields the alphabetically
  // first is reported.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end() &&
        std::find(alsoAllowed.begin(), alsoAllowed.end(), it.key()) == alsoAllowed.end()) {
      fail(join(path, it.key()), "unknown field");
      return;
    }
  }
}

const nlohmann::json* DefinitionReader::find(const nlohmann::json& object, std::string_view key) const {
  // A value that is not an object reads as if the field were absent, without an error;
  // requireObject() is what reports it.
  if (!ok() || !object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

double DefinitionReader::number(const nlohmann::json& object, std::string_view path, std::string_view key,
                                double fallback, double min, double max) {
  const nlohmann::json* v = find(object, key);
  // The fallback is returned as given, without a range check. A field that is present but null is
  // not absent: it fails the type test below.
  if (!v) return fallback;
  if (!v->is_number()) {
    fail(join(path, key), "expected a number, got " + std::string(typeName(*v)));
    return fallback;
  }
  const double d = v->get<double>();
  // NaN needs its own test, since both range comparisons are false for it. The limits themselves
  // are allowed.
  if (!std::isfinite(d) || d < min || d > max) {
    fail(join(path, key), formatNumber(d) + " is outside " + formatNumber(min) + " .. " + formatNumber(max));
    return fallback;
  }
  return d;
}

int64_t DefinitionReader::integer(const nlohmann::json& object, std::string_view path, std::string_view key,
                                  int64_t fallback, int64_t min, int64_t max) {
  const nlohmann::json* v = find(object, key);
  if (!v) return fallback;
  // The stored JSON type decides, not the value: 4.0 is held as a float and refused just like 4.5.
  if (!v->is_number_integer() && !v->is_number_unsigned()) {
    fail(join(path, key),
         "expected a whole number, got " + std::string(v->is_number() ? "a fraction" : std::string(typeName(*v))));
    return fallback;
  }
  // Values above the signed range are clamped before the cast: 18446744073709551615 becomes
  // 9223372036854775807 instead of wrapping to -1, so the range test sees a large number. An error
  // message then shows the clamped value.
  const auto i = v->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX))
                                         : v->get<int64_t>();
  if (i < min || i > max) {
    fail(join(path, key), std::to_string(i) + " is outside " + std::to_string(min) + " .. " + std::to_string(max));
    return fallback;
  }
  return i;
}

bool DefinitionReader::boolean(const nlohmann::json& object, std::string_view path, std::string_view key,
                               bool fallback) {
  const nlohmann::json* v = find(object, key);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    fail(join(path, key), "expected true or false, got " + std::string(typeName(*v)));
    return fallback;
  }
  return v->get<bool>();
}

std::string DefinitionReader::string(const nlohmann::json& object, std::string_view path, std::string_view key,
                                     std::string_view fallback) {
  const nlohmann::json* v = find(object, key);
  if (!v) return std::string(fallback);
  if (!v->is_string()) {
    fail(join(path, key), "expected a string, got " + std::string(typeName(*v)));
    return std::string(fallback);
  }
  return v->get<std::string>();
}

std::string DefinitionReader::requiredString(const nlohmann::json& object, std::string_view path,
                                             std::string_view key) {
  // Only absence is caught here; a wrong type is left to string(). An empty string that is present
  // passes, so a caller must check ok() to tell it from the empty result of a failure.
  if (ok() && object.is_object() && !object.contains(key)) {
    fail(join(path, key), "missing");
    return {};
  }
  return string(object, path, key, "");
}

}  // namespace pim::audio
