#pragma once
// The perk flag each costume sets when the hero puts it on. The flags are cleared first by
// `clearSuitsEffects`; costumes without a flag (1, 2, 28 and the disguise 24) set none. The two
// costumes that change the walking speed (2 and 28) do so in PimScript::changeSkin.

namespace pim::game {

class GlobalGameSettings;

/// Sets the one perk flag of costume `skin` (none for a costume without a perk).
void setCostumePerk(GlobalGameSettings& settings, int skin);

}  // namespace pim::game
