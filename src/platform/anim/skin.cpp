/*
 * Keeps a small list of entries per slot and searches it linearly by key; set and hide both go
 * through slotEntry, so a slot never holds two entries for one key.
 */
#include "platform/anim/skin.h"

#include <utility>

namespace pim::anim {

Skin::Skin(std::string name, size_t slotCount) : name_(std::move(name)), slots_(slotCount) {}

Skin::Lookup Skin::find(int slot, int key) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return {};
  for (const Entry& e : slots_[static_cast<size_t>(slot)]) {
    if (e.key == key) return {true, e.hidden ? nullptr : &e.attachment};
  }
  return {};
}

Skin::Entry* Skin::slotEntry(int slot, int key) {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return nullptr;
  auto& list = slots_[static_cast<size_t>(slot)];
  for (Entry& e : list) {
    if (e.key == key) return &e;
  }
  // Growing the list may move its entries, so pointers find returned for this slot must not be
  // kept across this call.
  list.push_back(Entry{key, false, {}});
  return &list.back();
}

void Skin::set(int slot, int key, Attachment attachment) {
  if (Entry* e = slotEntry(slot, key)) {
    e->hidden = false;
    e->attachment = std::move(attachment);
  }
}

void Skin::hide(int slot, int key) {
  if (Entry* e = slotEntry(slot, key)) {
    e->hidden = true;
    e->attachment = {};
  }
}

}  // namespace pim::anim
