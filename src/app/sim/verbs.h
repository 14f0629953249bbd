#pragma once
// The harness's script verbs as one table. Every step kind is registered once with the names
// and types of its arguments and a help line; the table checks a step against that declaration
// before the verb runs, so a verb only ever sees arguments of the types it declared, and
// `pim-sim --help-steps` and docs/harness.md are written from the same list.
//
// A step is an object with exactly one verb key; its other keys must be that verb's arguments.
// The verb key's own value is the verb's first argument (declared under the verb's name).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace pim {
class Engine;
}

namespace pim::sim {

class Harness;

/// What an argument must be. Numbers are checked exactly: an integer that does not fit, a
/// fraction where a whole number is asked for, or a number that is not finite is refused.
enum class ArgType {
  Any,     ///< any JSON value
  String,  ///< a string
  Bool,    ///< true or false
  Int,     ///< a whole number that fits 32 bits (signed)
  Count,   ///< a whole number from 0 to ArgSpec::max
  Number,  ///< a finite number from ArgSpec::min to ArgSpec::max
  Point,   ///< [x, y] or [x, y, z] of finite numbers
  List,    ///< a JSON array
  Object,  ///< a JSON object
  Key,     ///< a key name (see docs/harness.md)
};

/// The name of a type as docs and --help-steps write it.
const char* argTypeName(ArgType type);

struct ArgSpec {
  std::string name;
  ArgType type = ArgType::Any;
  bool required = false;
  /// Bounds of Count and Number arguments.
  double min = 0;
  double max = 1e9;
  /// Allowed strings of a String argument (empty: any string).
  std::vector<std::string> choices;
};

/// Everything a verb needs while it runs.
struct StepContext {
  Harness& harness;
  Engine& engine;
  const Json& step;
  Json& report;
};

struct Verb {
  std::string name;
  /// The help line: what the step does.
  std::string help;
  /// The arguments; the one named like the verb is the value of the verb key itself.
  std::vector<ArgSpec> args;
  /// Runs the step; returns "" or the error (the harness adds the step number).
  std::function<std::string(StepContext&)> run;
};

/// Checks one value against an argument's declaration; "" or why it was refused.
std::string checkArg(const ArgSpec& arg, const Json& value);

class VerbTable {
public:
  /// Adds a verb; a second verb of the same name replaces the first (a program may override).
  void add(Verb verb);
  const Verb* find(const std::string& name) const;
  const std::vector<Verb>& verbs() const { return verbs_; }

  /// Finds the verb of `step` and checks every argument. Returns the verb, or nullptr with
  /// `error` naming the problem (not an object, no verb, two verbs, unknown or mistyped
  /// arguments, a missing required one).
  const Verb* match(const Json& step, std::string& error) const;

  /// One line per verb: `verb <type>  arg: type, [optional: type] — help`.
  std::string helpText() const;
  /// The same as JSON: [{name, help, args: [{name, type, required, choices?, range?}]}].
  Json describe() const;

private:
  std::vector<Verb> verbs_;
};

}  // namespace pim::sim
