/*
 * Keeps each value in a map as either an int or a string, so the type last written decides which
 * getter finds it. Writes change the map directly; batches only move a counter, with nothing to
 * commit or roll back.
 */
#include "platform/store/memory_store.h"

#include "platform/core/log.h"

namespace pim::store {

bool MemoryStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int MemoryStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Null when the entry holds a string: after setString("a", "5"), getInt("a", 7) gives 7.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string MemoryStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void MemoryStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    // Assigning an int also drops a string held here, so the key changes type.
    it->second = value;
  }
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    it->second = std::string(value);
  }
}

void MemoryStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryStore::deleteAll() { values_.clear(); }

void MemoryStore::beginBatch() { ++batchDepth_; }

void MemoryStore::endBatch() {
  // Otherwise the depth would reach -1 and the next beginBatch would leave it at 0 inside an open
  // batch.
  if (batchDepth_ == 0) {
    log::warning("store: endBatch called without a matching beginBatch; ignored");
    return;
  }
  --batchDepth_;
}

}  // namespace pim::store
