/*
 * Hands the card to the hero through named operations on its PimScript component, reading an empty
 * result as success. `taken` is set only after both succeed, so a refused card can be tried again
 * at the next trigger entry.
 */
#include "app/sandbox/card_pickup.h"

#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"

namespace pim::sandbox {

PIM_REGISTER_COMPONENT(SandboxCardPickup)

void SandboxCardPickup::OnTriggerEnter2D(Collider2D& other) {
  if (taken || other.name() != "PimHero") return;
  GameObject& hero = other.gameObject();
  const std::string a = callComponentOperation(&hero, "PimScript", "SetCardKey", Json::array({card}));
  const std::string b = a.empty() ? callComponentOperation(&hero, "PimScript", "PickUpCardKey") : a;
  if (!b.empty()) {
    log::warning("SandboxCardPickup: the hero could not take the card: " + b);
    return;
  }
  taken = true;
  if (Transform* onDesk = transform().find("CardOnDesk")) onDesk->gameObject().setActive(false);
}

}  // namespace pim::sandbox
