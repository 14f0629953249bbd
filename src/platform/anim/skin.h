#pragma once
// A skin maps (slot, attachment key) to an attachment. The instance looks a key up in its own skin
// first and falls back to the skeleton's "default" skin. A skin may also hide a key on purpose
// (a costume without a hat), which stops the fallback.

#include <string>
#include <vector>

#include "platform/anim/skeleton_parts.h"

namespace pim::anim {

class Skin {
public:
  struct Entry {
    int key = -1;
    bool hidden = false;
    Attachment attachment;
  };

  /// Result of a lookup: `found` is false when the skin says nothing about the key.
  struct Lookup {
    bool found = false;
    const Attachment* attachment = nullptr;  ///< nullptr when found and hidden
  };

  Skin(std::string name, size_t slotCount);

  const std::string& name() const { return name_; }
  size_t slotCount() const { return slots_.size(); }

  Lookup find(int slot, int key) const;
  /// Adds or replaces the attachment of (slot, key). Out-of-range slots are ignored.
  void set(int slot, int key, Attachment attachment);
  /// Marks (slot, key) as deliberately empty in this skin.
  void hide(int slot, int key);

  const std::vector<Entry>& entries(int slot) const { return slots_[static_cast<size_t>(slot)]; }

private:
  Entry* slotEntry(int slot, int key);

  std::string name_;
  std::vector<std::vector<Entry>> slots_;
};

}  // namespace pim::anim
