/*
 * Builds the local services around one shared recorder, clock and settings object, and ties them
 * to the engine's frame loop. attach() registers a frame driver whose hooks call beginFrame() and
 * endFrame(), and creates two overlay objects bound to the ad screen and to the achievements.
 * Settings flow one way: applySettings() changes settings_ first and then hands out its parts. The
 * ad mediation reports finished adverts to the publisher SDK, which fixes the order of teardown.
 */
#include "platform/services/local_services.h"

#include "platform/ui/ui_event_system.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/achievement_toast_view.h"
#include "platform/services/achievements_toast.h"
#include "platform/services/ad_intermission_view.h"
#include "platform/store/user_directories.h"

namespace pim::services {
namespace {

class ServiceFrameDriver final : public System {
public:
  explicit ServiceFrameDriver(std::shared_ptr<LocalServices> services) : services_(std::move(services)) {}

  void beginFrame(Engine& engine) override {
    // The count minus one is the number of frames before this one: while frameCount() reads 5,
    // records made at the start carry 4 and those made after endFrame() carry 5.
    services_->beginFrame(engine.time().frameCount() - 1, engine.time().unscaledDeltaTime());
  }
  void endFrame(Engine& engine) override { services_->endFrame(engine.time().frameCount()); }

private:
  std::shared_ptr<LocalServices> services_;
};

}  // namespace

std::shared_ptr<LocalServices> LocalServices::create(Options options) {
  // The constructor is private, so std::make_shared cannot reach it; attach() needs the shared
  // owner for shared_from_this().
  return std::shared_ptr<LocalServices>(new LocalServices(std::move(options)));
}

std::filesystem::path LocalServices::defaultDataDir() {
  store::DirectoryResult dir = store::dataDirectory();
  if (!dir.ok()) {
    log::error("Services: no data directory (" + dir.error + "); analytics and consent stay in memory");
    return {};
  }
  return dir.path;
}

LocalServices::LocalServices(Options options) : settings_(options.settings), clock_(options.clock) {
  const bool onDisk = !options.dataDir.empty();
  publisher_ =
      std::make_unique<LocalPublisherSdk>(clock_, recorder_, settings_.publisher,
                                          onDisk ? options.dataDir / "publisher_sdk.json" : std::filesystem::path());
  analytics_ = std::make_unique<LocalAnalytics>(
      recorder_, onDisk ? options.dataDir / LocalAnalytics::kFileName : std::filesystem::path());
  achievements_ = std::make_unique<LocalAchievements>(clock_, recorder_, settings_.achievements);
  time_ = std::make_unique<LocalTimeEndpoint>(clock_, recorder_, settings_.time);
  mediation_ = std::make_unique<LocalAdMediation>(clock_, recorder_, settings_.ads);
  // The listener's raw pointer stays valid because the destructor drops mediation_ while
  // publisher_ still exists.
  LocalPublisherSdk* publisher = publisher_.get();
  mediation_->setAdFinishedListener(
      [publisher](AdFormat format) { publisher->notifyAdFinished(std::string(adFormatName(format))); });
}

LocalServices::~LocalServices() {
  // The ad service thread reports to the publisher SDK; stop it first.
  mediation_.reset();
}

std::string LocalServices::applySettings(const nlohmann::json& patch) {
  // On an error no service is handed new settings and nothing is recorded.
  std::string error = settings_.apply(patch);
  if (!error.empty()) return error;
  mediation_->setSettings(settings_.ads);
  publisher_->setSettings(settings_.publisher);
  achievements_->setSettings(settings_.achievements);
  time_->setSettings(settings_.time);
  recorder_.add("services", "settings", settings_.toJson());
  return "";
}

void LocalServices::attach(Engine& engine, AttachOptions options) {
  engine.addSystem(std::make_unique<ServiceFrameDriver>(shared_from_this()));
  GameObject& intermission = engine.createObject("AdIntermission");
  intermission.addComponent<AdIntermission>().bind(mediation_->screen(), std::move(options.pointer),
                                                   std::move(options.screenSize));
  intermission.addComponent<AdIntermissionView>();
  engine.dontDestroyOnLoad(intermission);
  // While an advert covers the screen, the game underneath gets no presses.
  if (auto* ui = engine.system<ui::UiEventSystem>()) {
    ComponentRef<AdIntermission> shown(intermission.getComponent<AdIntermission>());
    // The reference is tested first, so an empty one blocks nothing.
    ui->addBlocker([shown] { return shown && shown->showing; });
  }
  GameObject& toast = engine.createObject("AchievementToast");
  // toastSeconds is read at the moment of the call, so a later applySettings() reaches the toast
  // without a new bind().
  toast.addComponent<AchievementToast>().bind(achievements_.get(),
                                              [this] { return settings_.achievements.toastSeconds; });
  toast.addComponent<AchievementToastView>();
  engine.dontDestroyOnLoad(toast);
}

void LocalServices::beginFrame(int framesBefore, double seconds) {
  // The order matters: records made below carry the new frame number, and the clock moves before
  // the pump and the dispatches so that they work with this frame's time.
  recorder_.setFrame(framesBefore);
  clock_.advance(seconds);
  mediation_->pump();
  publisher_->dispatchEvents();
  achievements_->dispatch();
  time_->dispatch();
}

void LocalServices::endFrame(int frames) { recorder_.setFrame(frames); }

void LocalServices::report(nlohmann::json& report) const { report["services"] = recorder_.toJson(); }

}  // namespace pim::services
