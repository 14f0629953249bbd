/*
 * Moves integers and integer arrays between memory and the progress store, one key per array
 * element. The loadOrSeed() pair decides by key presence whether the store or the caller's memory
 * is the source, and loadOrSeedInRange() adds a bounds check on top of the array form. Callers
 * therefore have to put the starting values into their variables before loading.
 */
#include "game/state/progress_io.h"

#include <limits>
#include <string>

#include "game/state/progress_keys.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace pim::game::progress {

bool loadOrSeed(pim::store::KeyValueStore& store, std::string_view key, int& value) {
  if (store.hasKey(key)) {
    // `value` is also the fallback, which is why an entry that is not an integer leaves the
    // caller's number unchanged.
    value = store.getInt(key, value);
    return true;
  }
  store.setInt(key, value);
  return false;
}

bool hasArray(const pim::store::KeyValueStore& store, std::string_view stem) {
  // Index 0 becomes element number 1, so the stem "pim4_levels" is judged by "pim4_levels1".
  return store.hasKey(keys::elementKey(stem, 0));
}

void readArray(const pim::store::KeyValueStore& store, std::string_view stem, std::span<int> values) {
  std::string notNumbers;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string key = keys::elementKey(stem, static_cast<int>(i));
    values[i] = store.getInt(key, 0);
    // A key that is there but answers both defaults holds something other than a whole number.
    if (values[i] == 0 && store.hasKey(key) && store.getInt(key, std::numeric_limits<int>::min()) ==
                                                   std::numeric_limits<int>::min())
      notNumbers += (notNumbers.empty() ? "" : ", ") + key;
  }
  if (!notNumbers.empty())
    pim::log::warning("progress: " + notNumbers + " in the save hold no whole number; read as 0 and left as they are");
}

void writeArray(pim::store::KeyValueStore& store, std::string_view stem, std::span<const int> values) {
  for (std::size_t i = 0; i < values.size(); ++i) store.setInt(keys::elementKey(stem, static_cast<int>(i)), values[i]);
}

bool loadOrSeed(pim::store::KeyValueStore& store, std::string_view stem, std::span<int> values) {
  if (hasArray(store, stem)) {
    readArray(store, stem, values);
    return true;
  }
  writeArray(store, stem, values);
  return false;
}

bool loadOrSeedInRange(pim::store::KeyValueStore& store, std::string_view stem, std::span<int> values, int minimum,
                       int maximum) {
  // Freshly seeded values return here without a range check; only loaded ones are examined.
  if (!loadOrSeed(store, stem, values)) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int stored = values[i];
    if (stored >= minimum && stored <= maximum) continue;
    // Corrected in memory only: with bounds 0 … 5 a stored 9 becomes 5 here while the store keeps
    // 9, so the warning returns on the next load unless the caller writes the array back.
    values[i] = stored < minimum ? minimum : maximum;
    pim::log::warning("progress: \"" + keys::elementKey(stem, static_cast<int>(i)) + "\" holds " +
                      std::to_string(stored) + ", outside " + std::to_string(minimum) + " … " +
                      std::to_string(maximum) + "; read as " + std::to_string(values[i]));
  }
  return true;
}

}  // namespace pim::game::progress
