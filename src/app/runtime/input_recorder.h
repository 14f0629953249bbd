#pragma once
// Records a play session as a harness script: every input the game was fed (keys, pointer,
// touches, screen size; gamepad buttons and sticks as the keys they hold), each at the frame
// it was sampled in, after the seed, the start scene and a copy of the save the session
// started from. `pim-sim RECORDING.json` replays it to the same state, frame for frame, so a
// player's bug report becomes a test (docs/harness.md, "Recording a session").
//
// A session is only replayable when it runs like the harness: exactly 1/60 s a frame and the
// services on the frame clock. `pim --record` does both.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/store/key_value_store.h"

namespace pim::app {

class InputRecorder {
public:
  struct Session {
    std::string startScene;
    uint32_t seed = 0;
    /// The script file to write.
    std::string file;
  };

  /// Starts listening to `input`; the engine must not have run a frame yet.
  InputRecorder(Engine& engine, Input& input, Session session);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// Copies the save the session starts from next to the script (<file>.save.db), so the replay
  /// starts from the same progress, wallet and gadgets; "" or why it could not (the replay then
  /// starts from a fresh save). Call before the first frame.
  std::string snapshotSave(store::KeyValueStore& save);

  /// The session so far as a harness script.
  Json script() const;
  /// Writes script() to the session's file; "" or the error.
  std::string write() const;

private:
  void record(const InputFeed& feed);

  Engine& engine_;
  Input& input_;
  Session session_;
  std::string saveCopy_;  // file name next to the script, "" for none
  struct Entry {
    int frame;
    Json step;
  };
  std::vector<Entry> entries_;
};

}  // namespace pim::app
