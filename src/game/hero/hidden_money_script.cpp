/*
 * Registers the money stash component, whose data sits in the header.
 */
#include "game/hero/hidden_money_script.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(HiddenMoneyScript)

}  // namespace pim::game
