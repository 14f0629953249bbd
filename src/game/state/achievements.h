#pragma once
// The game's achievements: the ten names and numbers, their service identifiers (settings of
// the achievements account), sign-in at main-menu start, and the reporter behind
// GlobalGameSettings::gainAchievement.
//
// gainAchievement(name, number) looks the name up (a name not in the table gives the empty
// identifier, which is logged) and reports progress 100 for it; only when the service answers
// with success are pim4Achievements[number − 1] and "pim4_achievements" + number set, so a
// failed report is made again at the next trigger.

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace pim::game {

class GlobalGameSettings;

class Achievements {
public:
  struct Entry {
    int number;
    std::string_view name;
  };
  using IdentifierTable = std::map<std::string, std::string, std::less<>>;

  /// The ten achievements, by number.
  static const std::array<Entry, 10>& Table();
  /// The identifiers used until SetIdentifiers replaces them: "pim4." + name.
  static IdentifierTable DefaultIdentifiers();
  /// Replaces the identifier table (names not in it report the empty identifier).
  static void SetIdentifiers(IdentifierTable identifiers);
  /// The identifier of `name`; "" when the table has none.
  static std::string IdentifierFor(std::string_view name);

  /// Connects `settings.gainAchievement` to the achievements service of GameServices.
  static void Install(GlobalGameSettings& settings);
  /// Activates the service and signs in; logs "onProcessAuthentication: True" or "… False".
  static void SignIn();
};

}  // namespace pim::game
