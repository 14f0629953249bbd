#include "platform/physics/detail/contact_book.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/detail/body_record.h"

namespace pim::physics {
namespace {

bool survivesSceneLoad(const GameObject& go) {
  const GameObject* root = &go;
  while (root->parent()) root = root->parent();
  return root->persistent();
}

// False when the slot's list of stay listeners is current and empty.
bool mayHaveStayListeners(const ColliderSlot& s) {
  return s.stayListenersStamp != s.collider->gameObject().componentListStamp() || !s.stayListeners.empty();
}

// (destroyRequested: an object in memory is destroyed exactly when its destroy was requested.)
bool leaving(const ColliderSlot& s) { return s.collider->isDestroyed() || s.collider->gameObject().destroyRequested(); }

}  // namespace

void ContactBook::queue(bool begin, ColliderSlot& a, ColliderSlot& b) {
  if (a.serial < b.serial)
    reports_.push_back({begin, {a.serial, b.serial}, &a, &b});
  else
    reports_.push_back({begin, {b.serial, a.serial}, &b, &a});
}

bool ContactBook::current(const Key& key, uint64_t pairId) const {
  auto it = pairs_.find(key);
  return it != pairs_.end() && it->second.id == pairId;
}

bool ContactBook::touching(uint64_t serialA, uint64_t serialB) const {
  auto it = pairs_.find(keyOf(serialA, serialB));
  return it != pairs_.end() && it->second.announced;
}

void ContactBook::begin(const Report& report, uint64_t step) {
  const Key& key = report.key;
  ColliderSlot* a = report.a;
  ColliderSlot* b = report.b;
  // A slot that left the world after the report stays removed (coming back makes a new slot).
  if (a->removed || b->removed) return;
  auto [it, added] = pairs_.try_emplace(key);
  if (!added) return;  // already touching (a rebuilt fixture found again)
  Pair& p = it->second;
  p.a = a;
  p.b = b;
  p.trigger = a->builtTrigger || b->builtTrigger;
  p.beganStep = step;
  p.id = nextPairId_++;
  p.announced = !leaving(*a) && !leaving(*b);
  a->partners.push_back(b->serial);
  b->partners.push_back(a->serial);
  if (p.announced) deliver(Kind::Enter, key, *a, *b, p.trigger, p.id, ExitAudience::Everyone);
}

namespace {

void forgetPartner(ColliderSlot& slot, uint64_t partner) {
  auto& list = slot.partners;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == partner) {
      list[i] = list.back();
      list.pop_back();
      return;
    }
}

}  // namespace

void ContactBook::end(std::map<Key, Pair>::iterator it, ExitAudience audience) {
  Key key = it->first;
  Pair p = it->second;
  forgetPartner(*p.a, p.b->serial);
  forgetPartner(*p.b, p.a->serial);
  pairs_.erase(it);
  ++endings_;
  if (p.announced) deliver(Kind::Exit, key, *p.a, *p.b, p.trigger, p.id, audience);
}

void ContactBook::endPairsOf(ColliderSlot& slot, ExitAudience audience) {
  if (slot.partners.empty()) return;
  // In the book's order: for the pairs of one slot that is the order of the partners' serials.
  // Exits may end further pairs of this slot (a callback deactivating the other object), so each
  // is looked up again; none begins during them (pairs begin only in deliverStep's own loop).
  std::vector<uint64_t> partners = slot.partners;
  std::sort(partners.begin(), partners.end());
  for (uint64_t partner : partners)
    if (auto it = pairs_.find(keyOf(slot.serial, partner)); it != pairs_.end()) end(it, audience);
}

void ContactBook::clear() {
  // Only used when every slot is let go with the book, so the slots' partner lists go with them.
  if (!pairs_.empty()) ++endings_;
  pairs_.clear();
  reports_.clear();
  suspectCount_ = 0;
}

void ContactBook::dropPairsOf(ColliderSlot& slot) {
  for (uint64_t partner : slot.partners) {
    auto it = pairs_.find(keyOf(slot.serial, partner));
    if (it == pairs_.end()) continue;
    ColliderSlot& other = it->second.a == &slot ? *it->second.b : *it->second.a;
    forgetPartner(other, slot.serial);
    pairs_.erase(it);
    ++endings_;
  }
  slot.partners.clear();
}

void ContactBook::suspectPairsOf(const ColliderSlot& slot) {
  for (uint64_t partner : slot.partners)
    if (auto it = pairs_.find(keyOf(slot.serial, partner)); it != pairs_.end()) {
      it->second.suspect = true;
      ++suspectCount_;
    }
}

void ContactBook::deliverStep(uint64_t step) {
  // Reports are only added during a step, so callbacks below cannot grow the list.
  // A rebuilt fixture that the step found touching again carries its pair on.
  for (const Report& r : reports_)
    if (r.begin)
      if (auto it = pairs_.find(r.key); it != pairs_.end()) it->second.suspect = false;

  // Exits first, so that an actor passing from one zone into the next in a single step
  // leaves the first before it enters the second.
  for (const Report& r : reports_)
    if (!r.begin)
      if (auto it = pairs_.find(r.key); it != pairs_.end()) end(it, ExitAudience::Everyone);
  // Most steps rebuild nothing, so there is nothing suspect to look for.
  if (suspectCount_ > 0) {
    suspects_.clear();
    for (auto& [key, p] : pairs_)
      if (p.suspect) suspects_.emplace_back(key, p);
    suspectCount_ = 0;
    for (auto& [key, p] : suspects_) {
      auto it = pairs_.find(key);
      if (it != pairs_.end() && it->second.id == p.id && it->second.suspect) end(it, ExitAudience::Everyone);
    }
  }

  for (const Report& r : reports_)
    if (r.begin) begin(r, step);
  reports_.clear();

  // Stay for every trigger pair that touched before this step and still does.
  stays_.clear();
  for (auto& [key, p] : pairs_)
    if (p.trigger && p.announced && p.beganStep < step) stays_.push_back({key, p.a, p.b, p.id});
  const uint64_t endingsBefore = endings_;
  for (size_t i = 0; i < stays_.size(); ++i) {
    // Callbacks never add to stays_ (stays are not nested), but they may end pairs.
    const Stay& stay = stays_[i];
    if (endings_ != endingsBefore && !current(stay.key, stay.id)) continue;
    if (leaving(*stay.a) || leaving(*stay.b)) continue;
    uint64_t endingsSeen = endings_;
    if (mayHaveStayListeners(*stay.a)) deliverStaySide(stay, *stay.a, *stay.b->collider, endingsSeen);
    if (mayHaveStayListeners(*stay.b)) deliverStaySide(stay, *stay.b, *stay.a->collider, endingsSeen);
  }
}

void ContactBook::deliver(Kind kind, const Key& key, ColliderSlot& a, ColliderSlot& b, bool trigger, uint64_t pairId,
                          ExitAudience audience) {
  if (kind != Kind::Exit && (leaving(a) || leaving(b))) return;
  void (Component::*callback)(Collider2D&) = nullptr;
  Component::ContactHook hook = Component::kTriggerEnter;
  switch (kind) {
    case Kind::Enter:
      callback = trigger ? &Component::OnTriggerEnter2D : &Component::OnCollisionEnter2D;
      hook = trigger ? Component::kTriggerEnter : Component::kCollisionEnter;
      break;
    case Kind::Exit:
      callback = trigger ? &Component::OnTriggerExit2D : &Component::OnCollisionExit2D;
      hook = trigger ? Component::kTriggerExit : Component::kCollisionExit;
      ++exits_;
      break;
  }
  Collider2D& colliderA = *a.collider;
  Collider2D& colliderB = *b.collider;
  Delivery d{kind, callback, hook, key, pairId, audience, endings_};
  deliverSide(d, colliderA.gameObject(), colliderB);
  deliverSide(d, colliderB.gameObject(), colliderA);
}

void ContactBook::listStayListeners(ColliderSlot& own) {
  GameObject& target = own.collider->gameObject();
  own.stayListeners.clear();
  for (const auto& c : target.components())
    if (!c->ignoresTriggerStay()) own.stayListeners.push_back(c.get());
  own.stayListenersStamp = target.componentListStamp();
}

void ContactBook::deliverStaySide(const Stay& stay, ColliderSlot& own, Collider2D& other, uint64_t& endingsSeen) {
  // Stays come every step for every touching trigger pair, and most components ignore them: the
  // slot keeps its object's possible listeners, in component order, until the list changes or
  // one of them turns out not to listen.
  // Components added during the callbacks join next time, as in deliverSide.
  GameObject& target = own.collider->gameObject();
  if (own.stayListenersStamp != target.componentListStamp()) listStayListeners(own);
  const std::vector<Component*>& listeners = own.stayListeners;
  const size_t count = listeners.size();
  for (size_t i = 0; i < count && i < listeners.size(); ++i) {
    Component* c = listeners[i];
    if (c->ignoresTriggerStay()) {
      own.stayListenersStamp = ~uint64_t{0};  // list again without it next time
      continue;
    }
    if (c->isDestroyed()) continue;
    // An earlier callback may have ended the pair or started destroying either side.
    if (endings_ != endingsSeen) {
      if (!current(stay.key, stay.id)) return;
      endingsSeen = endings_;
    }
    if (target.destroyRequested() || other.isDestroyed() || other.gameObject().destroyRequested()) return;
    c->OnTriggerStay2D(other);
  }
}

void ContactBook::deliverSide(Delivery& d, GameObject& target, Collider2D& other) {
  if (d.audience == ExitAudience::PersistentOnly && !survivesSceneLoad(target)) return;
  // Index loop over the live list: a callback may add components (they join next time);
  // components are only removed from the list at the end of the frame. A component whose
  // default of this callback ran is skipped: the call would do nothing.
  const auto& components = target.components();
  const size_t count = components.size();
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->ignoresContact(static_cast<Component::ContactHook>(d.hook)) || c->isDestroyed()) continue;
    if (d.kind != Kind::Exit) {
      // An earlier callback may have ended the pair or started destroying either side.
      if (endings_ != d.endingsSeen) {
        if (!current(d.key, d.pairId)) return;
        d.endingsSeen = endings_;
      }
      if (target.isDestroyed() || other.isDestroyed() || other.gameObject().isDestroyed()) return;
    }
    (c->*d.callback)(other);
  }
}

}  // namespace pim::physics
