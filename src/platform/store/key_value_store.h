#pragma once
// The persistent key-value store the game keeps its progress in: integers and strings by key.
//
// Every write outside a batch is committed before the call returns (write-through). A Batch
// groups many writes into one transaction: they are visible to reads at once and reach the
// disk together when the outermost batch ends, so a crash leaves either all of them or none.

#include <string>
#include <string_view>

namespace pim::store {

class KeyValueStore {
public:
  virtual ~KeyValueStore() = default;

  virtual bool hasKey(std::string_view key) const = 0;
  /// The integer under `key`; `defaultValue` when the key is missing or holds a string.
  virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
  /// The string under `key`; `defaultValue` when the key is missing or holds an integer.
  virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  /// Makes sure everything committed so far is on disk (a checkpoint for file stores).
  virtual void flush() = 0;

  /// Starts or nests a batch; prefer the RAII Batch below.
  virtual void beginBatch() = 0;
  /// Ends one level of batching; the outermost end commits.
  virtual void endBatch() = 0;

  /// Scoped batch: `{ KeyValueStore::Batch batch(store); ...writes... }` commits as one.
  class Batch {
  public:
    explicit Batch(KeyValueStore& store) : store_(store) { store_.beginBatch(); }
    ~Batch() { store_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

  private:
    KeyValueStore& store_;
  };
};

}  // namespace pim::store
