/*
 * Maps achievement names to service identifiers and reports gained achievements. Install hands the
 * settings a callback; when it runs, it looks up both the identifier and the service, so changes
 * made through SetIdentifiers or GameServices after Install still take effect. The service's
 * answer travels back through the done callback, which lets the settings record a success.
 */
#include "game/state/achievements.h"

#include <functional>
#include <utility>

#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/services/achievements_service.h"

namespace pim::game {
namespace {

Achievements::IdentifierTable& identifiers() {
  // Seeded from the defaults on first use, then shared by the lookups until SetIdentifiers swaps
  // its contents.
  static Achievements::IdentifierTable table = Achievements::DefaultIdentifiers();
  return table;
}

}  // namespace

const std::array<Achievements::Entry, 10>& Achievements::Table() {
  static const std::array<Entry, 10> table{{{1, "use_masterkey"},
                                            {2, "open_new_costume"},
                                            {3, "hit_a_mummy"},
                                            {4, "open_5_costumes"},
                                            {5, "use_stun_gun"},
                                            {6, "complete_all_levels_of_season1"},
                                            {7, "get_39_stars_on_season1"},
                                            {8, "use_3_gadgets_on_one_level"},
                                            {9, "open_10_costumes"},
                                            {10, "cut_a_wire_at_the_last_second"}}};
  return table;
}

Achievements::IdentifierTable Achievements::DefaultIdentifiers() {
  IdentifierTable table;
  // "use_masterkey" becomes "pim4.use_masterkey".
  for (const auto& e : Table()) table.emplace(std::string(e.name), "pim4." + std::string(e.name));
  return table;
}

void Achievements::SetIdentifiers(IdentifierTable table) { identifiers() = std::move(table); }

std::string Achievements::IdentifierFor(std::string_view name) {
  // The map's std::less<> comparator lets find take the string_view without building a
  // std::string.
  auto it = identifiers().find(name);
  return it == identifiers().end() ? std::string() : it->second;
}

void Achievements::Install(GlobalGameSettings& settings) {
  settings.setAchievementReporter([](std::string_view name, int number, std::function<void(bool)> done) {
    // An owned copy, because the service may answer after the viewed text is gone.
    const std::string achievement(name);
    const std::string id = IdentifierFor(name);
    // An unknown name is only logged here; the report below still goes out with the empty
    // identifier.
    if (id.empty())
      log::error("gainAchievement: \"" + achievement +
                 "\" has no achievement identifier; reporting the empty identifier");
    services::AchievementsService* service = GameServices::Get().achievements;
    if (service == nullptr) {
      log::warning("gainAchievement: no achievements service; \"" + achievement + "\" is not reported");
      // Leaving without calling done means gainAchievement stores nothing, so a later trigger
      // tries again.
      return;
    }
    log::info("gainAchievement: " + achievement + " (" + std::to_string(number) + ") as \"" + id + "\"");
    service->reportProgress(id, 100.0, [achievement, done = std::move(done)](bool success) {
      log::info("gainAchievement: " + achievement + (success ? " confirmed" : " not confirmed"));
      // Failure is passed on too; the receiver in gainAchievement stores the achievement only on
      // true.
      if (done) done(success);
    });
  });
}

void Achievements::SignIn() {
  services::AchievementsService* service = GameServices::Get().achievements;
  if (service == nullptr) {
    log::warning("Achievements: no achievements service to sign in to");
    return;
  }
  // The result is only logged; reporting does not wait for it or check it.
  service->authenticate(
      [](bool success) { log::info(std::string("onProcessAuthentication: ") + (success ? "True" : "False")); });
}

}  // namespace pim::game
