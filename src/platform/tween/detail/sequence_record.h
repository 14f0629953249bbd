#pragma once
// Internal: a timeline of tweens and callbacks played as one tween. Placement is resolved when
// the sequence starts, so settings given to a child after it was appended still count.

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/detail/tween_record.h"

namespace pim::tween::detail {

class SequenceRecord final : public TweenRecord {
public:
  enum class Placement { Append, Join, Insert, Interval, Callback };

  /// Adds a child tween. Returns an empty string on success, otherwise why it was refused.
  std::string add(Placement placement, double insertAt, const std::shared_ptr<TweenRecord>& child);
  /// Adds a gap (Interval) or a callback at the current end; empty string on success.
  std::string addMark(Placement placement, double seconds, Callback callback);

  double duration() override;
  void forEachChild(const std::function<void(const std::shared_ptr<TweenRecord>&)>& fn) override;

protected:
  void capture() override { layout(); }
  void apply(long long loop, double loopTime) override;
  void onRewind() override;
  void onDeath() override;

private:
  struct Item {
    Placement placement = Placement::Append;
    double insertAt = 0;  ///< Insert: start time; Interval: gap length
    std::shared_ptr<TweenRecord> tween;
    Callback callback;
    double at = 0;   ///< start time inside the sequence, set by layout()
    double fed = 0;  ///< seconds already given to the child in this loop
    bool reached = false;
  };

  std::string refusal() const;
  void layout();
  void feedTo(double time);
  void rewindItems();

  std::vector<Item> items_;
  bool laidOut_ = false;
  double length_ = 0;
  long long playingLoop_ = 0;
};

}  // namespace pim::tween::detail
