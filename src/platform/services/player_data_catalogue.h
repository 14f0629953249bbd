#pragma once
// The player-data catalogue: currencies, items (names and text properties) and bundles with
// their prices, read from a JSON file of the game's assets.
//
// File layout:
//   { "currencies": [ { "id": 100049, "name": "Money" } ],
//     "items":      [ { "id": 105089, "name": "Master key", "properties": { "description": "…" } } ],
//     "bundles":    [ { "id": 105685, "name": "Master key",
//                       "prices": [ { "currency": 100049, "amount": 150 } ],
//                       "items":  [ { "item": 105089, "amount": 1 } ] } ] }

#include <map>
#include <string>
#include <string_view>

#include "platform/services/player_data_types.h"

namespace pim::services {

class PlayerDataCatalogue {
public:
  struct LoadResult;

  /// Reads and checks the catalogue file. On failure the result's error names the file and
  /// the offending field ("…/player_data.json: bundles[2].prices[0].amount: …").
  static LoadResult load(const std::string& path);
  /// The same from text; `sourceName` stands for the file name in error messages.
  static LoadResult parse(std::string_view text, std::string_view sourceName);

  /// nullptr when the catalogue has no such entry.
  const GameDataItem* item(int id) const;
  const BundleData* bundle(int id) const;
  const CurrencyData* currency(int id) const;

  const std::map<int, GameDataItem>& items() const { return items_; }
  const std::map<int, BundleData>& bundles() const { return bundles_; }
  const std::map<int, CurrencyData>& currencies() const { return currencies_; }

  /// Adds or replaces entries; for tests and tools that build a catalogue in code.
  void putCurrency(CurrencyData currency) { currencies_[currency.id] = std::move(currency); }
  void putItem(GameDataItem item) { items_[item.id] = std::move(item); }
  void putBundle(BundleData bundle) { bundles_[bundle.id] = std::move(bundle); }

private:
  std::map<int, CurrencyData> currencies_;
  std::map<int, GameDataItem> items_;
  std::map<int, BundleData> bundles_;
};

struct PlayerDataCatalogue::LoadResult {
  PlayerDataCatalogue catalogue;
  std::string error;  ///< empty on success
  bool ok() const { return error.empty(); }
};

}  // namespace pim::services
