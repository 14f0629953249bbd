#pragma once
// Shared set-up of the game-state tests: a fresh GlobalGameSettings on a store that counts how
// many separate commits reach it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/state/global_game_settings.h"
#include "platform/store/key_value_store.h"
#include "platform/store/memory_store.h"

namespace pim::game::testing {

/// Wraps a store and counts commits: a write outside a batch is one commit, and so is every
/// outermost batch that wrote something.
class CountingStore final : public pim::store::KeyValueStore {
public:
  explicit CountingStore(pim::store::KeyValueStore& inner) : inner_(inner) {}

  bool hasKey(std::string_view key) const override { return inner_.hasKey(key); }
  int getInt(std::string_view key, int defaultValue) const override { return inner_.getInt(key, defaultValue); }
  std::string getString(std::string_view key, std::string_view defaultValue) const override {
    return inner_.getString(key, defaultValue);
  }
  void setInt(std::string_view key, int value) override {
    wrote();
    inner_.setInt(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    wrote();
    inner_.setString(key, value);
  }
  void deleteKey(std::string_view key) override {
    wrote();
    inner_.deleteKey(key);
  }
  void deleteAll() override {
    wrote();
    inner_.deleteAll();
  }
  void flush() override { inner_.flush(); }
  void beginBatch() override {
    ++depth_;
    inner_.beginBatch();
  }
  void endBatch() override {
    inner_.endBatch();
    if (--depth_ == 0 && batchWrote_) {
      ++commits_;
      batchWrote_ = false;
    }
  }

  int commits() const { return commits_; }
  int writes() const { return writes_; }
  void resetCounts() { commits_ = writes_ = 0; }

private:
  void wrote() {
    ++writes_;
    if (depth_ > 0) {
      batchWrote_ = true;
    } else {
      ++commits_;
    }
  }
  pim::store::KeyValueStore& inner_;
  int depth_ = 0;
  bool batchWrote_ = false;
  int commits_ = 0;
  int writes_ = 0;
};

/// A fresh GlobalGameSettings on an empty in-memory store.
class StateTest : public ::testing::Test {
protected:
  StateTest() : store_(memory_), settings_(GlobalGameSettings::SharedInstance()) {
    settings_.resetToDefaults();
    settings_.setBannerHooks({});
    settings_.setAchievementReporter({});
    settings_.setStore(&store_);
  }
  ~StateTest() override { settings_.setStore(nullptr); }

  pim::store::MemoryStore memory_;
  CountingStore store_;
  GlobalGameSettings& settings_;
};

}  // namespace pim::game::testing
