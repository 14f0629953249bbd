#pragma once
// SingletonBehaviour<T>: the base of the game's few process-wide scene objects (the inventory,
// the ad front and its mediation controller, the top bar, the gadget bar, the sound board).
//
// The first T to wake registers itself as `T::Instance` and its object survives every scene load;
// a T that wakes while another one is registered destroys its own object (the start scene's
// copy wins over the copy a later scene brings along). The registration ends when the
// registered T is destroyed, so a fresh one may take over afterwards.
//
//   class TopBar : public SingletonBehaviour<TopBar> {
//     PIM_COMPONENT(TopBar)
//     void SingletonAwake() override { ... }   // runs for the registered instance only
//   };
//
// A derived class does not override Awake or OnDestroy; it puts its own start-up and clean-up
// into SingletonAwake and SingletonDestroy, which run only for the registered instance.

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace pim::game {

template <class T>
class SingletonBehaviour : public pim::Component {
public:
  /// The registered instance, or nullptr before the first one woke or after it was destroyed.
  static inline T* Instance = nullptr;

  ~SingletonBehaviour() override {
    if (registered_ == this) {
      registered_ = nullptr;
      Instance = nullptr;
    }
  }

  /// True for the registered instance (a copy that gave way is false).
  bool isInstance() const { return registered_ == this; }

  void Awake() final {
    if (registered_ != nullptr && registered_ != this) {
      engine().destroy(gameObject());
      return;
    }
    registered_ = this;
    Instance = static_cast<T*>(this);
    engine().dontDestroyOnLoad(gameObject());
    SingletonAwake();
  }

  void OnDestroy() final {
    if (registered_ != this) return;
    SingletonDestroy();
    registered_ = nullptr;
    Instance = nullptr;
  }

protected:
  /// Start-up of the registered instance (after it was made to survive scene loads).
  virtual void SingletonAwake() {}
  /// Clean-up of the registered instance, before the registration ends.
  virtual void SingletonDestroy() {}

private:
  // Compared without casts, so the check stays valid while a T is being torn down.
  static inline const SingletonBehaviour* registered_ = nullptr;
};

}  // namespace pim::game
