#pragma once
// The analytics service as the game sees it: named custom events with a small dictionary of
// integer, float, boolean or text values. Game-thread only.
//
// AnalyticsValue accepts exactly those four kinds. Integers outside the int range, floats that
// are not finite and values read from JSON of any other kind (null, lists, objects) become an
// invalid value that carries the reason; the service refuses invalid values with a log line
// naming the event and the key, and sends the event without them.

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace pim::services {

class AnalyticsValue {
public:
  enum class Kind { Int, Float, Bool, String, Invalid };

  AnalyticsValue(bool value) : kind_(Kind::Bool), bool_(value) {}  // NOLINT: values read like literals
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) AnalyticsValue(T value) {  // NOLINT
    if (std::cmp_less(value, std::numeric_limits<int>::min()) ||
        std::cmp_greater(value, std::numeric_limits<int>::max())) {
      kind_ = Kind::Invalid;
      text_ = "integer " + std::to_string(value) + " is outside the int range";
    } else {
      kind_ = Kind::Int;
      int_ = static_cast<int>(value);
    }
  }
  template <std::floating_point T>
  AnalyticsValue(T value) {  // NOLINT
    if (!std::isfinite(value)) {
      kind_ = Kind::Invalid;
      text_ = "float is not a finite number";
    } else {
      kind_ = Kind::Float;
      float_ = static_cast<float>(value);
    }
  }
  AnalyticsValue(const char* text) : kind_(Kind::String), text_(text ? text : "") {}  // NOLINT
  AnalyticsValue(std::string text) : kind_(Kind::String), text_(std::move(text)) {}   // NOLINT
  AnalyticsValue(std::string_view text) : kind_(Kind::String), text_(text) {}         // NOLINT

  /// An invalid value with the reason it was refused.
  static AnalyticsValue invalid(std::string reason) {
    AnalyticsValue v(false);
    v.kind_ = Kind::Invalid;
    v.text_ = std::move(reason);
    return v;
  }

  /// Integers (in the int range), finite numbers, booleans and strings; anything else is invalid.
  static AnalyticsValue fromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return AnalyticsValue(j.get<bool>());
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) return AnalyticsValue(j.get<unsigned long long>());
      return AnalyticsValue(j.get<long long>());
    }
    if (j.is_number_float()) return AnalyticsValue(j.get<double>());
    if (j.is_string()) return AnalyticsValue(j.get<std::string>());
    return invalid(std::string("a value of type ") + j.type_name() + " is not an integer, float, boolean or string");
  }

  Kind kind() const { return kind_; }
  bool valid() const { return kind_ != Kind::Invalid; }
  int asInt() const { return int_; }
  float asFloat() const { return float_; }
  bool asBool() const { return bool_; }
  /// The text of a string value, or the reason of an invalid one.
  const std::string& text() const { return text_; }

  /// The value as JSON (floats stay floats, even when whole); invalid values give null.
  nlohmann::json toJson() const {
    switch (kind_) {
      case Kind::Int:
        return int_;
      case Kind::Float:
        return static_cast<double>(float_);
      case Kind::Bool:
        return bool_;
      case Kind::String:
        return text_;
      case Kind::Invalid:
        break;
    }
    return nullptr;
  }

  bool operator==(const AnalyticsValue& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
      case Kind::Int:
        return int_ == o.int_;
      case Kind::Float:
        return float_ == o.float_;
      case Kind::Bool:
        return bool_ == o.bool_;
      case Kind::String:
      case Kind::Invalid:
        return text_ == o.text_;
    }
    return false;
  }

private:
  Kind kind_ = Kind::Invalid;
  int int_ = 0;
  float float_ = 0;
  bool bool_ = false;
  std::string text_;
};

struct AnalyticsParam {
  std::string key;
  AnalyticsValue value;
};

/// Parameters in the order the game gives them.
using AnalyticsParams = std::vector<AnalyticsParam>;

class AnalyticsService {
public:
  virtual ~AnalyticsService() = default;

  /// Sends one custom event. An empty name refuses the event; invalid values and empty or
  /// repeated keys are refused with a log line and the rest is sent.
  virtual void customEvent(std::string_view name, const AnalyticsParams& params) = 0;
};

}  // namespace pim::services
