#pragma once
// The local time endpoint: answers every fetch from its settings (a body, a failure, a delay)
// on the service clock, so a scripted run decides what the game's time fetch sees. Answers are
// handed out by dispatch(), once per frame on the game thread; every fetch and answer is
// recorded ("time" / "fetch", "answer", "failed").

#include <vector>

#include "platform/services/service_clock.h"
#include "platform/services/service_recorder.h"
#include "platform/services/service_settings.h"
#include "platform/services/time_service.h"

namespace pim::services {

class LocalTimeEndpoint final : public TimeService {
public:
  LocalTimeEndpoint(ServiceClock& clock, ServiceRecorder& recorder, TimeEndpointSettings settings = {})
      : clock_(clock), recorder_(recorder), settings_(std::move(settings)) {}

  void fetch(Answer done) override;
  void setSettings(const TimeEndpointSettings& settings) { settings_ = settings; }
  /// Answers the fetches that are due (game thread, once per frame).
  void dispatch();

private:
  struct Pending {
    double due;
    bool fail;
    std::string body;
    Answer done;
  };
  ServiceClock& clock_;
  ServiceRecorder& recorder_;
  TimeEndpointSettings settings_;
  std::vector<Pending> pending_;
};

}  // namespace pim::services
