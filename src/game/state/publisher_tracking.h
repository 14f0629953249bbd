#pragma once
// The game's calls to the publisher SDK's tracking, and rewarded placements asked for in
// advance. Each goes through the publisher SDK of GameServices (a debug line and nothing else
// when there is none).

#include <string>
#include <string_view>

namespace pim::game::tracking {

void levelStart(std::string_view levelName);
void levelComplete(std::string_view levelName);
void levelFailed(std::string_view levelName);
void transitionToMenu();
/// Asks the publisher SDK for a rewarded video of `placement` ("Rewarded_" + id) ahead of use.
void requestRewardedVideo(std::string_view placement);

/// The level name of the result reports: season + "_" + level number ("france_4").
std::string resultLevelName(std::string_view season, int levelNumber);

}  // namespace pim::game::tracking
