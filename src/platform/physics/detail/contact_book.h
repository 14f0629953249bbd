#pragma once
// The collider pairs that touch, as the game sees them, and the delivery of the contact
// callbacks. Box2D's begin/end reports are only queued here during the step; deliverStep turns
// them into callbacks afterwards. A pair is keyed by the two colliders' serials, so a collider
// that leaves the world and comes back is a new collider to the book, and reports queued for
// its old life are dropped.
//
// Delivery rules:
//  - to every component of both objects (disabled components included), the lower serial's
//    object first;
//  - enter and stay are skipped while either collider or object is being destroyed, and stop
//    as soon as a callback ends the pair;
//  - an exit reaches every component still alive, on both sides, once — but only for a pair
//    whose enter was delivered.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pim {
class Collider2D;
class Component;
class Engine;
class GameObject;
}  // namespace pim

namespace pim::physics {

struct ColliderSlot;

enum class ExitAudience {
  Everyone,
  /// Scene unload: only objects that survive the load hear about it.
  PersistentOnly,
};

// The pairs sit in one flat table; each slot lists its pairs (ColliderSlot::partners), which is
// how a pair is found from its two slots, and the book keeps the table's entries in key order for
// the passes whose order callbacks can see (stays, and the exits of rebuilt pairs).
class ContactBook {
public:
  /// Box2D's begin or end of touching for a fixture pair; called during the step only. The
  /// slots stay in memory until the next step's compaction, after the reports are delivered.
  void queue(bool begin, ColliderSlot& a, ColliderSlot& b);
  /// Ends every pair of the slot now and delivers their exits before returning.
  void endPairsOf(ColliderSlot& slot, ExitAudience audience = ExitAudience::Everyone);
  /// Forgets the slot's pairs without any callback (their components are gone).
  void dropPairsOf(ColliderSlot& slot);
  /// Forgets every pair without any callback (the world lets every collider go at once).
  void clear();
  /// The slot's fixture is being rebuilt: its pairs carry on only if the next step begins
  /// them again; otherwise they end after that step.
  void suspectPairsOf(const ColliderSlot& slot);
  /// What the world knows when it delivers a step.
  struct Watch {
    const Engine* engine = nullptr;
    /// With `settled`: at this destroy request count no pair had a side that was going.
    uint64_t destroysChecked = 0;
    bool settled = false;
  };
  /// Delivers what the step numbered `step` reported: first the exits (ended pairs, then
  /// suspect pairs the step did not begin again), then the enters, in Box2D's report order,
  /// then the stays of trigger pairs begun in earlier steps.
  void deliverStep(uint64_t step, const Watch& watch);

  size_t pairCount() const { return livePairs_; }
  /// True for a pair whose enter was delivered and that has not ended.
  bool touching(const ColliderSlot& a, const ColliderSlot& b) const;
  /// Grows with every delivered exit; the world watches it to re-check after callbacks.
  uint64_t exitCount() const { return exits_; }

private:
  using Key = std::pair<uint64_t, uint64_t>;  // serials, smaller first
  static constexpr uint32_t kNone = ~uint32_t{0};
  /// New pairs up to this many are inserted one by one; more are sorted and merged in.
  static constexpr size_t kFewAdded = 16;
  struct Pair {
    Key key;
    ColliderSlot* a = nullptr;  // the slot of key.first (slots outlive their pairs)
    ColliderSlot* b = nullptr;
    uint64_t beganStep = 0;
    uint64_t id = 0;  // 0: a free entry
    bool trigger = false;
    bool announced = false;  // enter delivered (or being delivered)
    bool suspect = false;
  };
  struct Report {
    bool begin;
    ColliderSlot* a;  // the lower serial's slot
    ColliderSlot* b;
  };
  enum class Kind { Enter, Exit };
  /// A trigger pair due a stay this step, as it was when its stay began.
  struct Stay {
    uint32_t pair;
    uint64_t id;
    ColliderSlot* a;
    ColliderSlot* b;
  };
  /// A pair as it was when listed; it is still the same pair while its entry keeps the id.
  struct Listed {
    uint32_t pair;
    uint64_t id;
  };
  /// One callback on its way to the components of both objects.
  struct Delivery {
    Kind kind;
    void (Component::*callback)(Collider2D&);
    /// The mark a component whose default of `callback` ran carries.
    unsigned char hook;
    uint32_t pair;
    uint64_t pairId;
    ExitAudience audience;
    /// The ending count at which the pair was last known to be current.
    uint64_t endingsSeen;
  };

  /// The entry of the pair of these two slots, or kNone.
  uint32_t find(const ColliderSlot& a, const ColliderSlot& b) const;
  void begin(const Report& report, uint64_t step);
  void end(uint32_t pair, ExitAudience audience);
  /// Frees the entry; it is handed out again once the key order no longer lists it.
  void release(uint32_t pair);
  /// Brings order_ up to date: ended pairs out, new ones merged in by key.
  void sortOrder();
  void deliver(Kind kind, uint32_t pair, const Pair& p, ExitAudience audience);
  void deliverSide(Delivery& d, GameObject& target, Collider2D& other);
  /// A stay to the components of one side that the slot lists as stay listeners.
  /// `called`: a callback of this stay has run (the checks made before the first must be made again).
  /// The slot's listener list is trusted as long as the engine's componentsVersion stays.
  void deliverStaySide(const Stay& stay, ColliderSlot& own, Collider2D& other, uint64_t& endingsSeen, bool& called,
                       const Watch& watch);
  /// Makes the slot's list of its object's components that may handle stays.
  static void listStayListeners(ColliderSlot& own);
  /// The entry still holds that pair (a callback may even have cleared the whole book).
  bool current(uint32_t pair, uint64_t pairId) const { return pair < pairs_.size() && pairs_[pair].id == pairId; }

  std::vector<Pair> pairs_;
  std::vector<uint32_t> free_;
  /// Entries freed since order_ was last brought up to date (order_ may still list them).
  std::vector<uint32_t> freedSinceSort_;
  /// The table's entries in key order up to orderSorted_, then the pairs begun since, in begin
  /// order; ended pairs (free entries) may stay listed for a while.
  std::vector<uint32_t> order_;
  std::vector<uint32_t> orderScratch_;
  size_t orderSorted_ = 0;
  size_t livePairs_ = 0;
  std::vector<Report> reports_;
  std::vector<Listed> suspects_;  // kept between steps so no step allocates
  size_t suspectCount_ = 0;       // pairs marked suspect and not yet settled
  uint64_t nextPairId_ = 1;
  uint64_t exits_ = 0;
  /// Grows whenever a pair ends; a delivery re-checks its pair only when this moved.
  uint64_t endings_ = 0;
};

}  // namespace pim::physics
