/*
 * Checks script steps against the declared verbs and writes the help from those same declarations.
 * VerbTable::match finds the one verb key in a step, then passes each value through checkArg,
 * which sends numbers on to checkRange. A refusal travels back as text, and the callers put the
 * argument or verb name in front of it. helpText and describe walk the same list, so a changed
 * declaration alters both the check and the help.
 */
#include "app/sim/verbs.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/input/keys.h"

namespace pim::sim {
namespace {

// Whole values are printed in full, since a stream would turn the default maximum into 1e+09
// instead of 1000000000. The 1e15 limit keeps the cast within long long; 0.5, larger values and
// infinities go through the stream.
std::string numberText(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

// A JSON number as a whole number, exactly; false for fractions and for values beyond int64.
bool wholeNumber(const Json& value, long double& out) {
  // Must come before the signed test, which is also true for unsigned numbers: 9223372036854775808
  // read as int64_t would turn negative. A number written as 2.0 is stored as floating point and
  // matches neither.
  if (value.is_number_unsigned()) {
    out = static_cast<long double>(value.get<uint64_t>());
    return true;
  }
  if (value.is_number_integer()) {
    out = static_cast<long double>(value.get<int64_t>());
    return true;
  }
  return false;
}

// Both bounds are inclusive.
std::string checkRange(const ArgSpec& arg, const Json& value, bool whole) {
  if (!value.is_number()) return std::string("expected ") + argTypeName(arg.type) + ", got " + value.dump();
  long double v = 0;
  if (whole) {
    if (!wholeNumber(value, v)) return "expected a whole number, got " + value.dump();
  } else {
    v = value.get<double>();
    // Needed before the comparison below, because NaN is neither less nor greater than a bound and
    // would pass it.
    if (!std::isfinite(static_cast<double>(v))) return "expected a finite number, got " + value.dump();
  }
  if (v < arg.min || v > arg.max)
    return "expected " + std::string(whole ? "a whole number" : "a number") + " from " + numberText(arg.min) + " to " +
           numberText(arg.max) + ", got " + value.dump();
  return "";
}

}  // namespace

const char* argTypeName(ArgType type) {
  switch (type) {
    case ArgType::Any:
      return "any";
    case ArgType::String:
      return "string";
    case ArgType::Bool:
      return "bool";
    case ArgType::Int:
      return "int";
    case ArgType::Count:
      return "count";
    case ArgType::Number:
      return "number";
    case ArgType::Point:
      return "point";
    case ArgType::List:
      return "list";
    case ArgType::Object:
      return "object";
    case ArgType::Key:
      return "key";
  }
  return "any";
}

std::string checkArg(const ArgSpec& arg, const Json& value) {
  switch (arg.type) {
    case ArgType::Any:
      return "";
    case ArgType::String:
      if (!value.is_string()) return "expected a string, got " + value.dump();
      if (!arg.choices.empty()) {
        for (const auto& c : arg.choices)
          if (c == value.get<std::string>()) return "";
        std::string list;
        for (const auto& c : arg.choices) list += (list.empty() ? "\"" : ", \"") + c + "\"";
        return "expected one of " + list + ", got " + value.dump();
      }
      return "";
    case ArgType::Bool:
      return value.is_boolean() ? "" : "expected true or false, got " + value.dump();
    case ArgType::Int: {
      // An Int ignores the bounds of its declaration, whose defaults of 0 and 1e9 would refuse -5.
      // With the copy's limits -5 passes and 2147483648 does not.
      ArgSpec range = arg;
      range.min = std::numeric_limits<int32_t>::min();
      range.max = std::numeric_limits<int32_t>::max();
      return checkRange(range, value, true);
    }
    case ArgType::Count:
      return checkRange(arg, value, true);
    case ArgType::Number:
      return checkRange(arg, value, false);
    case ArgType::Point:
      if (!value.is_array() || value.size() < 2 || value.size() > 3)
        return "expected a point [x, y] or [x, y, z], got " + value.dump();
      // The float limit matters because a finite double can still overflow a float: 1e39 is
      // refused here.
      for (const auto& c : value)
        if (!c.is_number() || !std::isfinite(c.get<double>()) ||
            std::fabs(c.get<double>()) > std::numeric_limits<float>::max())
          return "expected a point of finite numbers (within float range), got " + value.dump();
      return "";
    case ArgType::List:
      return value.is_array() ? "" : "expected a list, got " + value.dump();
    case ArgType::Object:
      return value.is_object() ? "" : "expected an object, got " + value.dump();
    case ArgType::Key:
      if (!value.is_string() || !keyFromName(value.get<std::string>())) return "unknown key " + value.dump();
      return "";
  }
  return "";
}

// A replacement keeps the place of the old verb, so the help order does not change. Adding may
// move the stored verbs, so pointers from find or match must not be kept across it.
void VerbTable::add(Verb verb) {
  for (auto& v : verbs_)
    if (v.name == verb.name) {
      v = std::move(verb);
      return;
    }
  verbs_.push_back(std::move(verb));
}

const Verb* VerbTable::find(const std::string& name) const {
  for (const auto& v : verbs_)
    if (v.name == name) return &v;
  return nullptr;
}

// Works in three passes: find the single verb key, check each key present, then look for required
// ones that are absent.
const Verb* VerbTable::match(const Json& step, std::string& error) const {
  if (!step.is_object()) {
    error = "a step is an object, got " + step.dump();
    return nullptr;
  }
  const Verb* verb = nullptr;
  // Any key that names a registered verb counts as an action, so a verb's argument must not share
  // its name with another verb. {"wallet": 1, "inventory": 2} is refused for this reason.
  for (auto& [key, value] : step.items()) {
    const Verb* v = find(key);
    if (!v) continue;
    if (verb) {
      error = "two actions in one step: \"" + verb->name + "\" and \"" + key + "\"";
      return nullptr;
    }
    verb = v;
  }
  if (!verb) {
    std::string keys;
    for (auto& [key, value] : step.items()) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    error = "unknown step " + (keys.empty() ? std::string("{}") : keys) + " (pim-sim --help-steps lists the steps)";
    return nullptr;
  }
  // The verb's own key goes through this loop too, so a verb has to list an argument under its own
  // name or each of its steps is refused.
  for (auto& [key, value] : step.items()) {
    const ArgSpec* arg = nullptr;
    for (const auto& a : verb->args)
      if (a.name == key) arg = &a;
    if (!arg) {
      error = "\"" + verb->name + "\" has no argument \"" + key + "\"";
      return nullptr;
    }
    std::string why = checkArg(*arg, value);
    if (!why.empty()) {
      error = "\"" + key + "\": " + why;
      return nullptr;
    }
  }
  for (const auto& a : verb->args)
    if (a.required && !step.contains(a.name)) {
      error = "\"" + verb->name + "\" needs \"" + a.name + "\"";
      return nullptr;
    }
  return verb;
}

namespace {
// Choices replace the type name, as in hold|release. A Count with default bounds reads "count
// 0..1000000000"; an Int shows no range.
std::string argText(const ArgSpec& a) {
  std::string t = argTypeName(a.type);
  if (!a.choices.empty()) {
    t.clear();
    for (const auto& c : a.choices) t += (t.empty() ? "" : "|") + c;
  } else if (a.type == ArgType::Count || a.type == ArgType::Number) {
    t += " " + numberText(a.min) + ".." + numberText(a.max);
  }
  return t;
}
}  // namespace

std::string VerbTable::helpText() const {
  std::string out;
  for (const auto& v : verbs_) {
    std::string line = v.name;
    for (const auto& a : v.args) {
      // The verb's own value follows its name in angle brackets; other arguments are named, with
      // square brackets around optional ones.
      if (a.name == v.name) {
        line += " <" + argText(a) + ">";
        continue;
      }
      line += a.required ? "  " + a.name + ": " + argText(a) : "  [" + a.name + ": " + argText(a) + "]";
    }
    out += line + "\n    " + v.help + "\n";
  }
  return out;
}

Json VerbTable::describe() const {
  Json out = Json::array();
  for (const auto& v : verbs_) {
    Json args = Json::array();
    for (const auto& a : v.args) {
      // The verb's own argument is reported as required even where its declaration says otherwise,
      // since a step cannot select the verb without that key.
      Json arg = {{"name", a.name}, {"type", argTypeName(a.type)}, {"required", a.required || a.name == v.name}};
      if (!a.choices.empty()) arg["choices"] = a.choices;
      if (a.type == ArgType::Count || a.type == ArgType::Number) arg["range"] = {a.min, a.max};
      args.push_back(std::move(arg));
    }
    out.push_back({{"name", v.name}, {"help", v.help}, {"args", args}});
  }
  return out;
}

}  // namespace pim::sim
