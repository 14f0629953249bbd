#pragma once
// Reading, writing and seeding the game's values in the progress store.
//
// Seeding rule: a value (or an array, judged by its first element) that exists in the store is
// loaded into memory; one that does not is written from memory. When an array is present, an
// element missing from the store loads as 0, and so does an element holding text instead of an
// integer.

#include <span>
#include <string_view>

namespace pim::store {
class KeyValueStore;
}

namespace pim::game::progress {

/// Loads `value` from `key` when the key exists (a text value leaves `value` as it is), else
/// writes `value` there. Returns true when it was loaded.
bool loadOrSeed(pim::store::KeyValueStore& store, std::string_view key, int& value);

/// Loads `values` from the array under `stem` when stem + "1" exists, else writes them there.
/// Returns true when loaded.
bool loadOrSeed(pim::store::KeyValueStore& store, std::string_view stem, std::span<int> values);

/// As loadOrSeed, and every loaded element outside [minimum, maximum] is brought to the nearest
/// bound with one warning naming the key: stored data never takes a value the game's arithmetic
/// on it cannot hold.
bool loadOrSeedInRange(pim::store::KeyValueStore& store, std::string_view stem, std::span<int> values, int minimum,
                       int maximum);

/// True when the array under `stem` exists (its element 1 does).
bool hasArray(const pim::store::KeyValueStore& store, std::string_view stem);

/// Reads the array under `stem` into `values` (missing or text elements read 0).
void readArray(const pim::store::KeyValueStore& store, std::string_view stem, std::span<int> values);

/// Writes every element of `values` under `stem`.
void writeArray(pim::store::KeyValueStore& store, std::string_view stem, std::span<const int> values);

}  // namespace pim::game::progress
