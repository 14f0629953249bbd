/*
 * Turns the parts a loader has filled in into the read-only rig that instances share. The
 * constructor takes the parts over and indexes the names once, so later lookups by name give the
 * position in the matching vector, or -1 or nullptr when there is none. After that only the list
 * of names already warned about changes, and it has its own lock because several instances may
 * share one const rig.
 */
#include "platform/anim/skeleton_data.h"

#include <algorithm>
#include <utility>

namespace pim::anim {

namespace {

int lookup(const std::map<std::string, int, std::less<>>& index, std::string_view name) {
  const auto it = index.find(name);
  return it == index.end() ? -1 : it->second;
}

}  // namespace

SkeletonData::SkeletonData(Parts parts)
    : name_(std::move(parts.name)),
      source_(std::move(parts.source)),
      bones_(std::move(parts.bones)),
      slots_(std::move(parts.slots)),
      skins_(std::move(parts.skins)),
      animations_(std::move(parts.animations)),
      keys_(std::move(parts.keys)),
      extraRegions_(std::move(parts.extraRegions)) {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = bones_[i];
    // emplace keeps the first entry, so if a name occurred twice the lookup would give the lowest
    // index. The four maps below work the same way.
    boneIndex_.emplace(b.name, static_cast<int>(i));
    setupPose_.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
  }
  for (size_t i = 0; i < slots_.size(); ++i) slotIndex_.emplace(slots_[i].name, static_cast<int>(i));
  for (size_t i = 0; i < skins_.size(); ++i) skinIndex_.emplace(skins_[i]->name(), static_cast<int>(i));
  for (size_t i = 0; i < animations_.size(); ++i) animationIndex_.emplace(animations_[i].name(), static_cast<int>(i));
  for (size_t i = 0; i < keys_.size(); ++i) keyIndex_.emplace(keys_[i], static_cast<int>(i));
}

int SkeletonData::findBone(std::string_view name) const { return lookup(boneIndex_, name); }
int SkeletonData::findSlot(std::string_view name) const { return lookup(slotIndex_, name); }
int SkeletonData::findAttachmentKey(std::string_view key) const { return lookup(keyIndex_, key); }

const Skin* SkeletonData::findSkin(std::string_view name) const {
  const int i = lookup(skinIndex_, name);
  return i < 0 ? nullptr : skins_[static_cast<size_t>(i)].get();
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  const int i = lookup(animationIndex_, name);
  return i < 0 ? nullptr : &animations_[static_cast<size_t>(i)];
}

std::vector<std::string> SkeletonData::skinNames() const {
  std::vector<std::string> out;
  for (const auto& s : skins_) out.push_back(s->name());
  return out;
}

std::vector<std::string> SkeletonData::animationNames() const {
  std::vector<std::string> out;
  for (const auto& a : animations_) out.push_back(a.name());
  return out;
}

std::vector<std::string> SkeletonData::regionNames() const {
  std::vector<std::string> out = extraRegions_;
  for (const auto& skin : skins_) {
    for (size_t slot = 0; slot < skin->slotCount(); ++slot) {
      for (const Skin::Entry& e : skin->entries(static_cast<int>(slot))) {
        // A hidden entry shows no image, so it asks nothing of the art.
        if (!e.hidden) out.push_back(e.attachment.region);
      }
    }
  }
  // unique only drops equal neighbours, so the sort must come first; a region used by three skins
  // is then listed once.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool SkeletonData::firstWarning(std::string_view kind, std::string_view name) const {
  std::string id;
  id.reserve(kind.size() + 1 + name.size());
  id.append(kind).append(":").append(name);
  std::lock_guard<std::mutex> lock(warnedMutex_);
  // insert reports true only for a new id: the first "animation:jump" gives true and later ones
  // false, whichever instance asks.
  return warned_.insert(std::move(id)).second;
}

}  // namespace pim::anim
