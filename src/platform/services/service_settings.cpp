/*
 * Turns a JSON patch into changed service settings, and the settings back into JSON. apply() works
 * on a copy: object sections go through readSection(), which looks up each key in a table of small
 * reader functions that check the value and write it into the copy. A reader reports a problem as
 * a non-empty string, which gets the section and key put in front and ends the whole call. The
 * copy replaces the live settings only after the last section has passed, so a bad patch changes
 * nothing.
 */
#include "platform/services/service_settings.h"

#include <cmath>
#include <functional>
#include <map>

namespace pim::services {
namespace {

using Json = nlohmann::json;

// Reads one section: every key of `section` must be one of `readers`; the first error wins.
std::string readSection(const Json& patch, const char* name,
                        const std::map<std::string, std::function<std::string(const Json&)>>& readers) {
  // A missing section is fine and keeps its settings; the check also has to come first, since
  // operator[] on a const json needs the key to exist.
  if (!patch.contains(name)) return "";
  const Json& section = patch[name];
  if (!section.is_object()) return std::string(name) + ": expected an object";
  // Objects iterate in key order, so with two bad keys the alphabetically first is the one
  // reported. Readers that ran before it have already written to their targets, which is why the
  // caller passes fields of a copy.
  for (auto& [key, value] : section.items()) {
    auto it = readers.find(key);
    if (it == readers.end()) return std::string(name) + "." + key + ": unknown setting";
    std::string error = it->second(value);
    if (!error.empty()) return std::string(name) + "." + key + ": " + error;
  }
  return "";
}

// The returned reader holds a reference to `out`, so it must not outlive that field.
std::function<std::string(const Json&)> seconds(double& out) {
  return [&out](const Json& v) -> std::string {
    // The type test comes first because get<double>() throws on a string or an object.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
      return "expected seconds (a number ≥ 0)";
    out = v.get<double>();
    return "";
  };
}

std::function<std::string(const Json&)> flag(bool& out) {
  return [&out](const Json& v) -> std::string {
    if (!v.is_boolean()) return "expected true or false";
    out = v.get<bool>();
    return "";
  };
}

const char* fillName(AdFill fill) {
  switch (fill) {
    case AdFill::Always:
      return "always";
    case AdFill::Never:
      return "never";
    case AdFill::Probability:
      return "probability";
  }
  // Reached only when the value is none of the enumerators, for example one made by a cast.
  return "always";
}

const char* outcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Player:
      return "player";
    case AdOutcome::Watch:
      return "watch";
    case AdOutcome::CloseEarly:
      return "closeEarly";
    case AdOutcome::DisplayFailure:
      return "displayFailure";
  }
  return "player";
}

}  // namespace

std::string ServiceSettings::apply(const Json& patch) {
  if (!patch.is_object()) return "services settings: expected an object";
  // Section names are checked before any value is read, so a misspelt section is reported even
  // when another section also has an error.
  for (auto& [key, value] : patch.items())
    if (key != "ads" && key != "publisher" && key != "achievements" && key != "time") return key + ": unknown section";
  ServiceSettings next = *this;
  AdSimulationSettings& nextAds = next.ads;
  std::string error =
      readSection(patch, "ads",
                  {{"fill",
                    [&nextAds](const Json& v) -> std::string {
                      // One rule for every format, or {"banner": rule, ...} for some of them.
                      auto rule = [](const Json& r, AdFillRule& out) -> bool {
                        // Comparing a json value with a string is simply false for other types, so
                        // a number falls through to the range test: 0.25 becomes {Probability,
                        // 0.25}, while 1.5 or true returns false.
                        if (r == "always") out = {AdFill::Always, 1.0};
                        else if (r == "never") out = {AdFill::Never, 0.0};
                        else if (r.is_number() && r.get<double>() >= 0 && r.get<double>() <= 1)
                          out = {AdFill::Probability, r.get<double>()};
                        else return false;
                        return true;
                      };
                      const char* expected = "expected \"always\", \"never\", a probability from 0 to 1, or an object "
                                             "of \"banner\" / \"interstitial\" / \"rewarded\" → one of those";
                      if (v.is_object()) {
                        static const char* formats[] = {"banner", "interstitial", "rewarded"};
                        // Starts from the rules already set, so formats the object leaves out keep
                        // theirs: after {"banner": "never"}, a patch of {"rewarded": 0.5} leaves
                        // both in force.
                        auto byFormat = nextAds.fillByFormat;
                        for (auto& [format, r] : v.items()) {
                          size_t i = 0;
                          while (i < 3 && format != formats[i]) ++i;
                          if (i == 3) return "unknown ad format \"" + format + "\"; " + expected;
                          AdFillRule parsed;
                          if (!rule(r, parsed)) return format + ": " + expected;
                          byFormat[i] = parsed;
                        }
                        nextAds.fillByFormat = byFormat;
                        return "";
                      }
                      AdFillRule parsed;
                      if (!rule(v, parsed)) return expected;
                      // A single rule sets the shared fill and must also drop the per-format ones,
                      // which would otherwise go on winning over it.
                      nextAds.fill = parsed.fill;
                      nextAds.fillProbability = parsed.probability;
                      nextAds.fillByFormat = {};  // one rule for every format again
                      return "";
                    }},
                   {"seed",
                    [&nextAds](const Json& v) -> std::string {
                      // Integers only, so 1.0 is refused. A value above the signed range turns
                      // negative in get<long long>() and is caught by the first comparison.
                      if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 4294967295LL)
                        return "expected a whole number from 0 to 4294967295";
                      nextAds.seed = v.get<unsigned>();
                      return "";
                    }},
                   {"initDelaySeconds", seconds(nextAds.initDelaySeconds)},
                   {"loadDelaySeconds", seconds(nextAds.loadDelaySeconds)},
                   {"videoSeconds", seconds(nextAds.videoSeconds)},
                   {"interstitialSeconds", seconds(nextAds.interstitialSeconds)},
                   {"bannerRefreshSeconds", seconds(nextAds.bannerRefreshSeconds)},
                   {"outcome", [&nextAds](const Json& v) -> std::string {
                      if (v == "player")
                        nextAds.outcome = AdOutcome::Player;
                      else if (v == "watch")
                        nextAds.outcome = AdOutcome::Watch;
                      else if (v == "closeEarly")
                        nextAds.outcome = AdOutcome::CloseEarly;
                      else if (v == "displayFailure")
                        nextAds.outcome = AdOutcome::DisplayFailure;
                      else
                        return "expected \"player\", \"watch\", \"closeEarly\" or \"displayFailure\"";
                      return "";
                    }}});
  // Returning here drops `next`, along with whatever the readers had already put in it.
  if (!error.empty()) return error;
  PublisherSettings& publisherSettings = next.publisher;
  error = readSection(patch, "publisher",
                      {{"consent", flag(publisherSettings.consent)},
                       {"interstitialEvery",
                        [&publisherSettings](const Json& v) -> std::string {
                          if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1000000)
                            return "expected a whole number ≥ 1";
                          publisherSettings.interstitialEvery = v.get<int>();
                          return "";
                        }},
                       {"interstitialMinSeconds", seconds(publisherSettings.interstitialMinSeconds)}});
  if (!error.empty()) return error;
  AchievementSettings& ach = next.achievements;
  error = readSection(patch, "achievements",
                      {{"fail", flag(ach.fail)},
                       {"signIn", flag(ach.signIn)},
                       {"confirmDelaySeconds", seconds(ach.confirmDelaySeconds)},
                       {"toastSeconds", seconds(ach.toastSeconds)}});
  if (!error.empty()) return error;
  if (patch.contains("time")) {
    const Json& t = patch["time"];
    TimeEndpointSettings& nextTime = next.time;
    // The string form only sets the flag, so the body and the delay stay as they were.
    if (t == "fail") {
      nextTime.fail = true;
    } else if (t.is_object()) {
      // An object brings the endpoint back from an earlier "fail" even when it has no "fail" key;
      // the reset comes before readSection(), so an explicit "fail": true still wins.
      nextTime.fail = false;
      error = readSection(patch, "time",
                          {{"body",
                            [&nextTime](const Json& v) -> std::string {
                              if (!v.is_string()) return "expected the answer's body as a string";
                              nextTime.body = v.get<std::string>();
                              return "";
                            }},
                           {"fail", flag(nextTime.fail)},
                           {"delaySeconds", seconds(nextTime.delaySeconds)}});
      if (!error.empty()) return error;
    } else {
      return "time: expected \"fail\" or an object {\"body\", \"delaySeconds\", \"fail\"}";
    }
  }
  *this = next;
  return "";
}

Json ServiceSettings::toJson() const {
  Json fill = ads.fill == AdFill::Probability ? Json(ads.fillProbability) : Json(fillName(ads.fill));
  static const char* formats[] = {"banner", "interstitial", "rewarded"};
  for (size_t i = 0; i < 3; ++i)
    if (const auto& r = ads.fillByFormat[i]) {
      // The first override turns the plain value into an object that keeps the shared rule under
      // "all": a fill of always with a banner rule of never gives {"all": "always", "banner":
      // "never"}. Later overrides find an object and just add their key.
      if (!fill.is_object()) fill = Json{{"all", fill}};
      fill[formats[i]] = r->fill == AdFill::Probability ? Json(r->probability) : Json(fillName(r->fill));
    }
  return {{"ads",
           {{"fill", fill},
            {"seed", ads.seed},
            {"initDelaySeconds", ads.initDelaySeconds},
            {"loadDelaySeconds", ads.loadDelaySeconds},
            {"videoSeconds", ads.videoSeconds},
            {"interstitialSeconds", ads.interstitialSeconds},
            {"outcome", outcomeName(ads.outcome)},
            {"bannerRefreshSeconds", ads.bannerRefreshSeconds}}},
          {"publisher",
           {{"consent", publisher.consent},
            {"interstitialEvery", publisher.interstitialEvery},
            {"interstitialMinSeconds", publisher.interstitialMinSeconds}}},
          {"achievements",
           {{"fail", achievements.fail},
            {"signIn", achievements.signIn},
            {"confirmDelaySeconds", achievements.confirmDelaySeconds},
            {"toastSeconds", achievements.toastSeconds}}},
          {"time", {{"body", time.body}, {"fail", time.fail}, {"delaySeconds", time.delaySeconds}}}};
}

}  // namespace pim::services
