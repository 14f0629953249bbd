#pragma once
// The kinds of ad the game asks for, by the numbers the game uses.

#include <string_view>

#include "platform/services/ad_mediation_service.h"

namespace pim::game {

enum class AdType { RewardedVideo = 0, Interstitial = 1, MoreApps = 2, Banner = 3, Unknown = 4 };

/// Banner placement; the game always puts it at the bottom.
using AdPosition = pim::services::AdPosition;

/// "RewardedVideo", "Interstitial", "MoreApps", "Banner", "Unknown", or "AdType(n)" for a value
/// outside the enumeration.
std::string_view AdTypeName(AdType type);

}  // namespace pim::game
