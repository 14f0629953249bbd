#pragma once
// A KeyValueStore that lives only in memory. Used by tests, by the headless harness and as the
// fallback when no file store can be opened. Batches follow the same rules as the file store:
// writes are visible at once, nesting is counted, and an unmatched endBatch is ignored with a
// warning.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/key_value_store.h"

namespace pim::store {

class MemoryStore final : public KeyValueStore {
public:
  MemoryStore() = default;

  bool hasKey(std::string_view key) const override;
  int getInt(std::string_view key, int defaultValue = 0) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  void setInt(std::string_view key, int value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  /// Nothing to write out; kept so callers can treat every store alike.
  void flush() override {}
  void beginBatch() override;
  void endBatch() override;

  /// Current batch nesting depth (0 outside any batch).
  int batchDepth() const { return batchDepth_; }

private:
  using Value = std::variant<int, std::string>;
  std::map<std::string, Value, std::less<>> values_;
  int batchDepth_ = 0;
};

}  // namespace pim::store
