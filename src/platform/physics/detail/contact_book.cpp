#include "platform/physics/detail/contact_book.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/detail/body_record.h"

namespace pim::physics {
namespace {

bool survivesSceneLoad(const GameObject& go) {
  const GameObject* root = &go;
  while (root->parent()) root = root->parent();
  return root->persistent();
}

// (destroyRequested: an object in memory is destroyed exactly when its destroy was requested.)
bool leaving(const ColliderSlot& s) { return s.collider->isDestroyed() || s.collider->gameObject().destroyRequested(); }

}  // namespace

void ContactBook::queue(bool begin, ColliderSlot& a, ColliderSlot& b) {
  if (a.serial < b.serial)
    reports_.push_back({begin, &a, &b});
  else
    reports_.push_back({begin, &b, &a});
}

uint32_t ContactBook::find(const ColliderSlot& a, const ColliderSlot& b) const {
  // The shorter list: an actor has a few pairs, a large zone may have hundreds.
  const bool fromA = a.partners.size() <= b.partners.size();
  const std::vector<PairLink>& links = fromA ? a.partners : b.partners;
  const uint64_t other = fromA ? b.serial : a.serial;
  for (const PairLink& link : links)
    if (link.serial == other) return link.pair;
  return kNone;
}

bool ContactBook::touching(const ColliderSlot& a, const ColliderSlot& b) const {
  const uint32_t pair = find(a, b);
  return pair != kNone && pairs_[pair].announced;
}

namespace {

void forgetPartner(ColliderSlot& slot, uint64_t partner) {
  auto& list = slot.partners;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].serial == partner) {
      list[i] = list.back();
      list.pop_back();
      return;
    }
}

}  // namespace

void ContactBook::begin(const Report& report, uint64_t step) {
  ColliderSlot* a = report.a;
  ColliderSlot* b = report.b;
  // A slot that left the world after the report stays removed (coming back makes a new slot).
  if (a->removed || b->removed) return;
  if (find(*a, *b) != kNone) return;  // already touching (a rebuilt fixture found again)
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(pairs_.size());
    pairs_.emplace_back();
  }
  Pair& p = pairs_[index];
  p.key = {a->serial, b->serial};
  p.a = a;
  p.b = b;
  p.trigger = a->builtTrigger || b->builtTrigger;
  p.beganStep = step;
  p.id = nextPairId_++;
  p.suspect = false;
  p.announced = !leaving(*a) && !leaving(*b);
  a->partners.push_back({b->serial, index});
  b->partners.push_back({a->serial, index});
  order_.push_back(index);
  ++livePairs_;
  if (p.announced) deliver(Kind::Enter, index, Pair(p), ExitAudience::Everyone);
}

void ContactBook::release(uint32_t pair) {
  pairs_[pair].id = 0;
  freedSinceSort_.push_back(pair);
  --livePairs_;
  ++endings_;
}

void ContactBook::end(uint32_t pair, ExitAudience audience) {
  const Pair p = pairs_[pair];
  forgetPartner(*p.a, p.b->serial);
  forgetPartner(*p.b, p.a->serial);
  release(pair);
  if (p.announced) deliver(Kind::Exit, pair, p, audience);
}

void ContactBook::sortOrder() {
  // Ended pairs are skipped where order_ is read: they are taken out when new pairs are merged
  // in, or once they make up a quarter of the list.
  const size_t added = order_.size() - orderSorted_;
  const bool manyEnded = freedSinceSort_.size() * 4 > order_.size();
  auto byKey = [this](uint32_t x, uint32_t y) { return pairs_[x].key < pairs_[y].key; };
  if (!manyEnded) {
    if (added == 0) return;
    if (added <= kFewAdded) {
      // A step's few new pairs go straight to their places. (Ended pairs keep their keys until
      // their entries are handed out again, so the listed part stays sorted with them in it.)
      uint32_t fresh[kFewAdded];
      std::copy(order_.begin() + static_cast<std::ptrdiff_t>(orderSorted_), order_.end(), fresh);
      order_.resize(orderSorted_);
      for (size_t i = 0; i < added; ++i)
        order_.insert(std::upper_bound(order_.begin(), order_.end(), fresh[i], byKey), fresh[i]);
      orderSorted_ = order_.size();
      return;
    }
  }
  // Ended pairs out, keeping the sorted part sorted...
  size_t kept = 0, sortedKept = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    if (i == orderSorted_) sortedKept = kept;
    if (pairs_[order_[i]].id != 0) order_[kept++] = order_[i];
  }
  if (orderSorted_ >= order_.size()) sortedKept = kept;
  order_.resize(kept);
  // ...then the pairs begun since the last sort merged in by key.
  if (sortedKept < kept) {
    std::sort(order_.begin() + static_cast<std::ptrdiff_t>(sortedKept), order_.end(), byKey);
    if (sortedKept > 0) {
      orderScratch_.resize(kept);
      std::merge(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(sortedKept),
                 order_.begin() + static_cast<std::ptrdiff_t>(sortedKept), order_.end(), orderScratch_.begin(), byKey);
      order_.swap(orderScratch_);
    }
  }
  orderSorted_ = order_.size();
  // No list names the freed entries any more: they may be handed out again.
  free_.insert(free_.end(), freedSinceSort_.begin(), freedSinceSort_.end());
  freedSinceSort_.clear();
}

void ContactBook::endPairsOf(ColliderSlot& slot, ExitAudience audience) {
  if (slot.partners.empty()) return;
  // In the book's order: for the pairs of one slot that is the order of the partners' serials.
  // Exits may end further pairs of this slot (a callback deactivating the other object), so each
  // is checked again before it ends; none begins during them (pairs begin only in deliverStep's
  // own loop).
  std::vector<PairLink> partners = slot.partners;
  std::sort(partners.begin(), partners.end(), [](const PairLink& x, const PairLink& y) { return x.serial < y.serial; });
  std::vector<Listed> pairs;
  pairs.reserve(partners.size());
  for (const PairLink& link : partners) pairs.push_back({link.pair, pairs_[link.pair].id});
  for (const Listed& listed : pairs)
    if (current(listed.pair, listed.id)) end(listed.pair, audience);
}

void ContactBook::clear() {
  // The slots are let go with the book, but stay in memory until the next compaction.
  for (const Pair& p : pairs_)
    if (p.id != 0) {
      p.a->partners.clear();
      p.b->partners.clear();
    }
  if (livePairs_ > 0) ++endings_;
  pairs_.clear();
  free_.clear();
  freedSinceSort_.clear();
  order_.clear();
  orderSorted_ = 0;
  livePairs_ = 0;
  reports_.clear();
  suspectCount_ = 0;
}

void ContactBook::dropPairsOf(ColliderSlot& slot) {
  for (const PairLink& link : slot.partners) {
    Pair& p = pairs_[link.pair];
    forgetPartner(p.a == &slot ? *p.b : *p.a, slot.serial);
    release(link.pair);
  }
  slot.partners.clear();
}

void ContactBook::suspectPairsOf(const ColliderSlot& slot) {
  for (const PairLink& link : slot.partners) {
    pairs_[link.pair].suspect = true;
    ++suspectCount_;
  }
}

void ContactBook::listStayListeners(ColliderSlot& own) {
  GameObject& target = own.collider->gameObject();
  own.stayListenerCount = 0;
  own.moreStayListeners.clear();
  for (const auto& c : target.components()) {
    if (c->ignoresTriggerStay()) continue;
    if (own.stayListenerCount < ColliderSlot::kInlineStayListeners)
      own.stayListeners[own.stayListenerCount] = c.get();
    else
      own.moreStayListeners.push_back(c.get());
    ++own.stayListenerCount;
  }
  own.stayListenersStamp = target.componentListStamp();
}

namespace {

// No pair has a side that is going: nothing was asked to go since the removal pass found none.
bool quiet(const ContactBook::Watch& watch) {
  return watch.settled && watch.engine->destroyRequestCount() == watch.destroysChecked;
}

}  // namespace

[[gnu::always_inline]] inline void ContactBook::deliverStaySide(const Stay& stay, ColliderSlot& own, Collider2D& other,
                                                                uint64_t& endingsSeen, bool& called,
                                                                const Watch& watch) {
  // Stays come every step for every touching trigger pair, and most components ignore them: the
  // slot keeps its object's possible listeners, in component order, until the list changes or
  // one of them turns out not to listen.
  // Components added during the callbacks join next time, as in deliverSide.
  const uint64_t version = watch.engine->componentsVersion();
  if (own.stayListenersVersion != version) {
    GameObject& target = own.collider->gameObject();
    if (own.stayListenersStamp != target.componentListStamp()) listStayListeners(own);
    own.stayListenersVersion = version;
  }
  // (Only listStayListeners changes the list, and never during a stay's callbacks.)
  const uint32_t count = own.stayListenerCount;
  for (uint32_t i = 0; i < count; ++i) {
    Component* c = own.stayListener(i);
    if (c->ignoresTriggerStay()) {
      own.stayListenersStamp = own.stayListenersVersion = ~uint64_t{0};  // list again without it next time
      continue;
    }
    if (c->isDestroyed()) continue;
    // An earlier callback may have ended the pair or started destroying either side. (Before
    // the first one, the caller's checks still hold.)
    if (called) {
      if (endings_ != endingsSeen) {
        if (!current(stay.pair, stay.id)) return;
        endingsSeen = endings_;
      }
      if (!quiet(watch) && (own.collider->gameObject().destroyRequested() || other.isDestroyed() ||
                            other.gameObject().destroyRequested()))
        return;
    }
    called = true;
    c->OnTriggerStay2D(other);
  }
}

void ContactBook::deliverStep(uint64_t step, const Watch& watch) {
  // Reports are only added during a step, so callbacks below cannot grow the list.
  // A rebuilt fixture that the step found touching again carries its pair on.
  for (const Report& r : reports_)
    if (r.begin)
      if (const uint32_t pair = find(*r.a, *r.b); pair != kNone) pairs_[pair].suspect = false;

  // Exits first, so that an actor passing from one zone into the next in a single step
  // leaves the first before it enters the second.
  for (const Report& r : reports_)
    if (!r.begin)
      if (const uint32_t pair = find(*r.a, *r.b); pair != kNone) end(pair, ExitAudience::Everyone);
  // Most steps rebuild nothing, so there is nothing suspect to look for.
  if (suspectCount_ > 0) {
    sortOrder();
    suspects_.clear();
    for (uint32_t pair : order_)
      if (pairs_[pair].id != 0 && pairs_[pair].suspect) suspects_.push_back({pair, pairs_[pair].id});
    suspectCount_ = 0;
    for (const Listed& s : suspects_)
      if (current(s.pair, s.id) && pairs_[s.pair].suspect) end(s.pair, ExitAudience::Everyone);
  }

  for (const Report& r : reports_)
    if (r.begin) begin(r, step);
  reports_.clear();

  // Stay for every trigger pair that touched before this step and still does, in key order.
  // No pair begins from here on, so order_ and the table keep still (an entry freed by a callback
  // is not handed out again before the next step): the list is walked as it stands, and a pair
  // ended on the way shows as a free entry.
  sortOrder();
  for (size_t i = 0; i < order_.size(); ++i) {
    const Pair& p = pairs_[order_[i]];
    if (p.id == 0 || !p.trigger || !p.announced || p.beganStep >= step) continue;
    const Stay stay{order_[i], p.id, p.a, p.b};
    if (!quiet(watch) && (leaving(*stay.a) || leaving(*stay.b))) continue;
    uint64_t endingsSeen = endings_;
    bool called = false;
    deliverStaySide(stay, *stay.a, *stay.b->collider, endingsSeen, called, watch);
    deliverStaySide(stay, *stay.b, *stay.a->collider, endingsSeen, called, watch);
  }
}

void ContactBook::deliver(Kind kind, uint32_t pair, const Pair& p, ExitAudience audience) {
  // `p` is a copy: an exit's entry is already free, and callbacks may end the pair.
  ColliderSlot& a = *p.a;
  ColliderSlot& b = *p.b;
  if (kind != Kind::Exit && (leaving(a) || leaving(b))) return;
  void (Component::*callback)(Collider2D&) = nullptr;
  Component::ContactHook hook = Component::kTriggerEnter;
  switch (kind) {
    case Kind::Enter:
      callback = p.trigger ? &Component::OnTriggerEnter2D : &Component::OnCollisionEnter2D;
      hook = p.trigger ? Component::kTriggerEnter : Component::kCollisionEnter;
      break;
    case Kind::Exit:
      callback = p.trigger ? &Component::OnTriggerExit2D : &Component::OnCollisionExit2D;
      hook = p.trigger ? Component::kTriggerExit : Component::kCollisionExit;
      ++exits_;
      break;
  }
  Collider2D& colliderA = *a.collider;
  Collider2D& colliderB = *b.collider;
  Delivery d{kind, callback, hook, pair, p.id, audience, endings_};
  deliverSide(d, colliderA.gameObject(), colliderB);
  deliverSide(d, colliderB.gameObject(), colliderA);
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
        if (!current(d.pair, d.pairId)) return;
        d.endingsSeen = endings_;
      }
      if (target.isDestroyed() || other.isDestroyed() || other.gameObject().isDestroyed()) return;
    }
    (c->*d.callback)(other);
  }
}

}  // namespace pim::physics
