#include "platform/anim/skeleton_loader.h"

#include "platform/core/json_read.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "platform/core/log.h"

namespace pim::anim {

namespace {

using Json = nlohmann::json;

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string stemOf(std::string_view source) {
  // Both kinds of slash count as separators. "assets/skeletons/pim.json" gives "pim", and
  // "a.b.json" gives "a.b" because only the last extension goes. A dot in first place is kept, so
  // ".json" stays as it is instead of becoming an empty name.
  const size_t slash = source.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? source : source.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  // -1 marks a character that is no hex digit; color() tests for it before using the value.
  return -1;
}

/// Walks one document and fills SkeletonData::Parts. Each check stops at the first problem and
/// records a message of the form "<source>: <element>: <problem>".
class Parser {
public:
  explicit Parser(std::string source) : source_(std::move(source)) {}

  const std::string& error() const { return error_; }

  bool run(const Json& root, SkeletonData::Parts& out) {
    out_ = &out;
    out.source = source_;
    out.name = stemOf(source_);
    if (!root.is_object()) return fail("document", "the top level must be an object");
    if (!checkFields(root, {"skeleton", "bones", "slots", "skins", "animations", "extraRegions"}, "document")) {
      return false;
    }
    // The order matters. Slots look up bones, skins look up slots, and the check of default
    // attachments needs the keys of all skins. Animations refer to bones, slots and attachment
    // keys alike, so they come after those. && stops at the first section that fails, which keeps
    // its message as the one reported.
    return bones(root) && slots(root) && skins(root) && defaultAttachments() && animations(root) && extras(root);
  }

private:
  bool fail(const std::string& where, const std::string& what) {
    // Returns false so that a check can record its message and leave in one statement. The caller
    // passes the false on without calling fail() again, which would overwrite the more exact
    // message.
    error_ = source_ + ": " + where + ": " + what;
    return false;
  }

  /// Unknown fields are refused so a misspelt field is reported, not silently ignored. Fields
  /// starting with '_' are comments.
  bool checkFields(const Json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      if (!key.empty() && key[0] == '_') continue;
      bool known = false;
      for (const char* a : allowed) known = known || key == a;
      if (!known) return fail(where, "unknown field " + inQuotes(key));
    }
    return true;
  }

  /// Reads an optional number; leaves `out` unchanged when the field is absent.
  bool number(const Json& obj, const char* field, float& out, const std::string& where, bool required = false) {
    const auto it = obj.find(field);
    if (it == obj.end()) {
      if (required) return fail(where, "field " + inQuotes(field) + " is missing");
      return true;
    }
    if (!it->is_number()) return fail(where, "field " + inQuotes(field) + " must be a number");
    const double v = it->get<double>();
    // The limit is far below the largest float, so the cast that follows cannot overflow to
    // infinity.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return fail(where, "field " + inQuotes(field) + " is out of range");
    out = static_cast<float>(v);
    return true;
  }

  bool name(const Json& obj, std::string& out, const std::string& where) {
    const auto it = obj.find("name");
    if (it == obj.end()) return fail(where, "field 'name' is missing");
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
      return fail(where, "field 'name' must be a non-empty string");
    }
    out = it->get<std::string>();
    return true;
  }

  bool color(const Json& v, Color& out, const std::string& where, const std::string& field) {
    const std::string bad = "field " + inQuotes(field) + " must be \"RRGGBB\", \"RRGGBBAA\" or [r, g, b(, a)] in 0..1";
    if (v.is_string()) {
      const auto& s = v.get_ref<const std::string&>();
      if (s.size() != 6 && s.size() != 8) return fail(where, bad);
      float c[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < s.size() / 2; ++i) {
        const int hi = hexDigit(s[2 * i]);
        const int lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return fail(where, bad);
        // Two digits make one channel. In "FF8000" the first pair gives 15 * 16 + 15 = 255, so
        // 1.0; the second gives 128, about 0.502; the third gives 0. With six digits the loop runs
        // three times and alpha keeps its starting value of 1.
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      float c[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return fail(where, bad);
        const double x = v[i].get<double>();
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(x >= 0.0 && x <= 1.0)) return fail(where, bad);
        c[i] = static_cast<float>(x);
      }
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
    return fail(where, bad);
  }

  bool curve(const Json& key, Curve& out, const std::string& where) {
    const auto it = key.find("curve");
    // Set before anything is checked, so a key without a "curve" field moves linearly to the next
    // one.
    out = Curve::linear();
    if (it == key.end()) return true;
    if (it->is_string()) {
      const auto& s = it->get_ref<const std::string&>();
      if (s == "linear") return true;
      if (s == "stepped") return (out = Curve::stepped(), true);
      if (s == "easeIn") return (out = Curve::bezier(0.42f, 0, 1, 1), true);
      if (s == "easeOut") return (out = Curve::bezier(0, 0, 0.58f, 1), true);
      if (s == "easeInOut") return (out = Curve::bezier(0.42f, 0, 0.58f, 1), true);
      return fail(where, "field 'curve' " + inQuotes(s) +
                             " is not one of linear, stepped, easeIn, easeOut, easeInOut or [x1, y1, x2, y2]");
    }
    if (it->is_array() && it->size() == 4) {
      float p[4];
      for (size_t i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) return fail(where, "field 'curve' must hold four numbers");
        const double v = (*it)[i].get<double>();
        if (!std::isfinite(v) || std::fabs(v) > 100) return fail(where, "field 'curve' is out of range");
        p[i] = static_cast<float>(v);
      }
      // p holds x1, y1, x2, y2. Keeping both x values within 0..1 makes the curve's x rise
      // steadily with time, so each moment has one y. The y values may leave that range, which
      // lets a movement overshoot its target and come back.
      if (p[0] < 0 || p[0] > 1 || p[2] < 0 || p[2] > 1) {
        return fail(where, "field 'curve' needs x1 and x2 within 0..1");
      }
      out = Curve::bezier(p[0], p[1], p[2], p[3]);
      return true;
    }
    return fail(where, "field 'curve' must be a name or [x1, y1, x2, y2]");
  }

  int internKey(const std::string& key) {
    // An id is the key's position in out_->keys, so the two containers must grow together. The
    // first key seen gets 0, the next new one 1, and a repeated key gets its earlier id back.
    // Slots are read before skins, so their default keys are numbered first.
    const auto it = keyIds_.find(key);
    if (it != keyIds_.end()) return it->second;
    const int id = static_cast<int>(out_->keys.size());
    out_->keys.push_back(key);
    keyIds_.emplace(key, id);
    return id;
  }

  int boneIndex(const std::string& n) const {
    const auto it = boneIds_.find(n);
    return it == boneIds_.end() ? -1 : it->second;
  }
  int slotIndex(const std::string& n) const {
    const auto it = slotIds_.find(n);
    return it == slotIds_.end() ? -1 : it->second;
  }

  // ---- bones -------------------------------------------------------------------------------

  bool bones(const Json& root) {
    const auto it = root.find("bones");
    if (it == root.end()) return fail("document", "field 'bones' is missing");
    if (!it->is_array() || it->empty()) return fail("document", "field 'bones' must be a non-empty array");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& b = (*it)[i];
      std::string where = "bone #" + std::to_string(i);
      if (!b.is_object()) return fail(where, "must be an object");
      BoneData bone;
      if (!name(b, bone.name, where)) return false;
      where = "bone " + inQuotes(bone.name);
      if (!checkFields(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}, where)) return false;
      // Children, slots and timelines refer to bones by name, so a second bone of the same name
      // could not be told from the first.
      if (boneIds_.count(bone.name)) return fail(where, "the name is used by an earlier bone");
      if (const auto p = b.find("parent"); p != b.end() && !p->is_null()) {
        if (!p->is_string()) return fail(where, "field 'parent' must be a bone name");
        // A bone enters boneIds_ only at the end of its own turn, so this finds earlier bones
        // only. That rules out a bone being its own parent and any cycle, and it gives
        // SkeletonInstance::pose() the parent-first order it needs to compute all transforms in
        // one pass.
        bone.parent = boneIndex(p->get<std::string>());
        if (bone.parent < 0) {
          return fail(where, "field 'parent': no bone " + inQuotes(p->get<std::string>()) + " is listed before it");
        }
      }
      if (!number(b, "x", bone.x, where) || !number(b, "y", bone.y, where) ||
          !number(b, "rotation", bone.rotation, where) || !number(b, "scaleX", bone.scaleX, where) ||
          !number(b, "scaleY", bone.scaleY, where) || !number(b, "length", bone.length, where)) {
        return false;
      }
      if (bone.length < 0) return fail(where, "field 'length' must not be negative");
      boneIds_.emplace(bone.name, static_cast<int>(out_->bones.size()));
      out_->bones.push_back(std::move(bone));
    }
    return true;
  }

  // ---- slots -------------------------------------------------------------------------------

  bool slots(const Json& root) {
    const auto it = root.find("slots");
    if (it == root.end()) return true;
    if (!it->is_array()) return fail("document", "field 'slots' must be an array");
    std::vector<SlotData> list;
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& s = (*it)[i];
      std::string where = "slot #" + std::to_string(i);
      if (!s.is_object()) return fail(where, "must be an object");
      SlotData slot;
      // Without an "order" field the place in the file decides.
      slot.order = static_cast<int>(i);
      if (!name(s, slot.name, where)) return false;
      where = "slot " + inQuotes(slot.name);
      if (!checkFields(s, {"name", "bone", "attachment", "color", "order"}, where)) return false;
      // Compared against the list and not slotIds_, which stays empty until the slots have been
      // sorted.
      for (const SlotData& other : list) {
        if (other.name == slot.name) return fail(where, "the name is used by an earlier slot");
      }
      const auto bone = s.find("bone");
      if (bone == s.end() || !bone->is_string()) return fail(where, "field 'bone' must name a bone");
      slot.bone = boneIndex(bone->get<std::string>());
      if (slot.bone < 0) return fail(where, "field 'bone': no bone " + inQuotes(bone->get<std::string>()));
      if (const auto a = s.find("attachment"); a != s.end() && !a->is_null()) {
        if (!a->is_string() || a->get_ref<const std::string&>().empty()) {
          return fail(where, "field 'attachment' must be an attachment key or null");
        }
        // No skin has been read yet, so the key is only given an id here. defaultAttachments()
        // checks later that some skin defines it for this slot.
        slot.defaultAttachment = internKey(a->get<std::string>());
      }
      if (const auto c = s.find("color"); c != s.end() && !color(*c, slot.color, where, "color")) return false;
      if (const auto o = s.find("order"); o != s.end()) {
        if (!o->is_number_integer()) return fail(where, "field 'order' must be an integer");
        slot.order = o->get<int>();
      }
      list.push_back(std::move(slot));
    }
    // Stable, so slots with equal order keep their order in the file. Take A, B and C where only C
    // has an "order", set to 0: the orders are 0, 1 and 0, and the result is A, C, B.
    std::stable_sort(list.begin(), list.end(), [](const SlotData& a, const SlotData& b) { return a.order < b.order; });
    // Indices are handed out after the sort, because skins, timelines and the draw loop all use
    // the slot's place in draw order. In the example above B is slot 2, though it is listed
    // second.
    for (size_t i = 0; i < list.size(); ++i) slotIds_.emplace(list[i].name, static_cast<int>(i));
    out_->slots = std::move(list);
    return true;
  }

  // ---- skins -------------------------------------------------------------------------------

  bool skins(const Json& root) {
    const size_t slotCount = out_->slots.size();
    // Added before the field is looked at, so the default skin exists at position 0 even when the
    // file has no "skins". SkeletonData::defaultSkin() takes the front element without a check.
    out_->skins.push_back(std::make_unique<Skin>("default", slotCount));
    const auto it = root.find("skins");
    if (it == root.end()) return true;
    if (!it->is_object()) return fail("document", "field 'skins' must be an object of skins by name");
    // The default skin is read ahead of the loop because the others copy missing values from it.
    // The JSON library walks an object's keys in sorted order, so a skin named "armor" would
    // otherwise be read while the default skin was still empty.
    if (const auto d = it->find("default"); d != it->end()) {
      if (!skin(*d, *out_->skins.front(), nullptr)) return false;
    }
    for (auto s = it->begin(); s != it->end(); ++s) {
      if (s.key() == "default") continue;
      if (s.key().empty()) return fail("skins", "a skin needs a non-empty name");
      auto made = std::make_unique<Skin>(s.key(), slotCount);
      if (!skin(s.value(), *made, out_->skins.front().get())) return false;
      out_->skins.push_back(std::move(made));
    }
    return true;
  }

  bool skin(const Json& body, Skin& target, const Skin* base) {
    const std::string where = "skin " + inQuotes(target.name());
    if (!body.is_object()) return fail(where, "must be an object of slots");
    for (auto s = body.begin(); s != body.end(); ++s) {
      const int slot = slotIndex(s.key());
      const std::string slotWhere = where + ", slot " + inQuotes(s.key());
      if (slot < 0) return fail(slotWhere, "no such slot");
      if (!s.value().is_object()) return fail(slotWhere, "must be an object of attachments by key");
      for (auto a = s.value().begin(); a != s.value().end(); ++a) {
        if (a.key().empty()) return fail(slotWhere, "an attachment key must not be empty");
        const int key = internKey(a.key());
        const std::string aWhere = slotWhere + ", attachment " + inQuotes(a.key());
        // Recorded before the null test, so a key that a skin merely hides still counts as defined
        // for this slot when slot defaults and attachment timelines are checked.
        defined_.insert({slot, key});
        if (a.value().is_null()) {
          // A null entry is stored as hidden and not left out. A key that is left out falls back
          // to the default skin at run time, while a hidden one shows nothing.
          target.hide(slot, key);
          continue;
        }
        Attachment att;
        bool haveSize = false;
        // For a skin other than the default, start from a copy of the default skin's attachment
        // under the same slot and key. haveSize tells attachment() that region, width and height
        // already hold usable values and may be left out. While the default skin itself is read,
        // base is null and all three are required.
        if (base != nullptr) {
          if (const Attachment* inherited = base->find(slot, key).attachment) {
            att = *inherited;
            haveSize = true;
          }
        }
        if (!attachment(a.value(), att, aWhere, haveSize)) return false;
        target.set(slot, key, std::move(att));
      }
    }
    return true;
  }

  /// An attachment is a region name (other values from the default skin's attachment of the same
  /// key) or an object; fields absent from the object keep the default skin's values.
  bool attachment(const Json& v, Attachment& att, const std::string& where, bool haveSize) {
    if (v.is_string()) {
      if (v.get_ref<const std::string&>().empty()) return fail(where, "the region name must not be empty");
      if (!haveSize) return fail(where, "a bare region name needs an attachment of the same key in the default skin");
      // Only the image changes here; position, scale, size, pivot and colour stay as copied from
      // the default skin.
      att.region = v.get<std::string>();
      return true;
    }
    if (!v.is_object()) return fail(where, "must be a region name, an object or null");
    if (!checkFields(v, {"region", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "pivot", "color"},
                     where)) {
      return false;
    }
    if (const auto r = v.find("region"); r != v.end()) {
      if (!r->is_string() || r->get_ref<const std::string&>().empty()) {
        return fail(where, "field 'region' must be a non-empty string");
      }
      att.region = r->get<std::string>();
    } else if (!haveSize) {
      return fail(where, "field 'region' is missing");
    }
    // number() leaves absent fields alone, so inherited values survive. If the default has width
    // 1.2 and x 0, an object giving only "x": 0.1 ends up with width 1.2 and x 0.1. Width and
    // height are required only when nothing was inherited.
    if (!number(v, "x", att.x, where) || !number(v, "y", att.y, where) || !number(v, "rotation", att.rotation, where) ||
        !number(v, "scaleX", att.scaleX, where) || !number(v, "scaleY", att.scaleY, where) ||
        !number(v, "width", att.width, where, !haveSize) || !number(v, "height", att.height, where, !haveSize)) {
      return false;
    }
    if (att.width <= 0 || att.height <= 0) return fail(where, "fields 'width' and 'height' must be above 0");
    if (const auto p = v.find("pivot"); p != v.end()) {
      if (!p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) {
        return fail(where, "field 'pivot' must be [x, y]");
      }
      const double px = (*p)[0].get<double>();
      const double py = (*p)[1].get<double>();
      // The pivot may lie outside 0..1, that is, outside the image, but it has to stay within 100
      // either way.
      if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 100 || std::fabs(py) > 100) {
        return fail(where, "field 'pivot' is out of range");
      }
      att.pivot = {static_cast<float>(px), static_cast<float>(py)};
    }
    if (const auto c = v.find("color"); c != v.end() && !color(*c, att.color, where, "color")) return false;
    return true;
  }

  bool defaultAttachments() {
    // Runs once all skins are read, since any of them may define the key. One skin is enough:
    // under a skin where neither it nor the default has the key, resolve() finds nothing and
    // pose() leaves the slot out. A slot without a default attachment has a negative key and is
    // passed over.
    for (const SlotData& slot : out_->slots) {
      if (slot.defaultAttachment >= 0 && !defined_.count({slotIndex(slot.name), slot.defaultAttachment})) {
        return fail("slot " + inQuotes(slot.name),
                    "field 'attachment': no skin defines " +
                        inQuotes(out_->keys[static_cast<size_t>(slot.defaultAttachment)]) + " for this slot");
      }
    }
    return true;
  }

  bool extras(const Json& root) {
    const auto it = root.find("extraRegions");
    if (it == root.end()) return true;
    if (!it->is_array()) return fail("document", "field 'extraRegions' must be an array of region names");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& r = (*it)[i];
      if (!r.is_string() || r.get_ref<const std::string&>().empty()) {
        return fail("document", "field 'extraRegions' entry " + std::to_string(i) + " must be a non-empty string");
      }
      // Names are kept as written, repeats included; SkeletonData::regionNames() sorts them and
      // drops duplicates.
      out_->extraRegions.push_back(r.get<std::string>());
    }
    return true;
  }

  // ---- animations --------------------------------------------------------------------------

  bool animations(const Json& root) {
    const auto it = root.find("animations");
    if (it == root.end()) return true;
    if (!it->is_object()) return fail("document", "field 'animations' must be an object of animations by name");
    for (auto a = it->begin(); a != it->end(); ++a) {
      if (a.key().empty()) return fail("animations", "an animation needs a non-empty name");
      if (!animation(a.key(), a.value())) return false;
    }
    return true;
  }

  bool animation(const std::string& animName, const Json& body) {
    const std::string where = "animation " + inQuotes(animName);
    if (!body.is_object()) return fail(where, "must be an object");
    if (!checkFields(body, {"duration", "loop", "bones", "slots", "events"}, where)) return false;
    float duration = 0;
    if (!number(body, "duration", duration, where, true)) return false;
    // Playback divides by the duration and takes whole durations off the clock in a loop, which
    // would never end at 0. The test is made on the float, so a number too small for it, such as
    // 1e-60, has become 0 and is refused too.
    if (duration <= 0) return fail(where, "field 'duration' must be above 0");
    bool loop = false;
    if (const auto l = body.find("loop"); l != body.end()) {
      if (!l->is_boolean()) return fail(where, "field 'loop' must be true or false");
      loop = l->get<bool>();
    }
    Animation anim(animName, duration, loop);
    if (const auto b = body.find("bones"); b != body.end()) {
      if (!b->is_object()) return fail(where, "field 'bones' must be an object of timelines by bone");
      for (auto t = b->begin(); t != b->end(); ++t) {
        if (!boneTimelines(anim, t.key(), t.value(), where)) return false;
      }
    }
    if (const auto s = body.find("slots"); s != body.end()) {
      if (!s->is_object()) return fail(where, "field 'slots' must be an object of timelines by slot");
      for (auto t = s->begin(); t != s->end(); ++t) {
        if (!slotTimelines(anim, t.key(), t.value(), where)) return false;
      }
    }
    if (const auto e = body.find("events"); e != body.end() && !events(anim, *e, where)) return false;
    // Added only when all its timelines and events have passed, so a failed check leaves no
    // half-read animation in the list.
    out_->animations.push_back(std::move(anim));
    return true;
  }

  /// Checks one key array and its times; `visit` reads the values of key i.
  template <typename Visit>
  bool keys(const Json& arr, float duration, const std::string& where, Visit visit) {
    if (!arr.is_array() || arr.empty()) return fail(where, "must be a non-empty array of keys");
    float last = 0;
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string keyWhere = where + " key " + std::to_string(i);
      const Json& k = arr[i];
      if (!k.is_object()) return fail(keyWhere, "must be an object");
      float time = 0;
      if (!number(k, "time", time, keyWhere, true)) return false;
      // The small tolerance accepts a last key that rounding has put just past the end: with
      // duration 1, a time of 1.00005 passes and 1.01 does not.
      if (time < 0 || time > duration + 1e-4f) {
        return fail(keyWhere, "field 'time' must be within 0.." + std::to_string(duration));
      }
      // Times must not go backwards, but two keys may share one time, which allows a sudden jump
      // in value.
      if (i > 0 && time < last) return fail(keyWhere, "field 'time' is earlier than the key before it");
      last = time;
      // The visitor has already recorded its own message when it returns false, so it is only
      // passed on.
      if (!visit(k, time, keyWhere)) return false;
    }
    return true;
  }

  bool boneTimelines(Animation& anim, const std::string& boneName, const Json& body, const std::string& animWhere) {
    const std::string where = animWhere + ", bone " + inQuotes(boneName);
    const int bone = boneIndex(boneName);
    if (bone < 0) return fail(where, "no such bone");
    if (!body.is_object()) return fail(where, "must be an object with rotate, translate or scale keys");
    if (!checkFields(body, {"rotate", "translate", "scale"}, where)) return false;
    // Pairs a field name in the file with the bone property it drives, so that one loop can read
    // all three kinds of timeline.
    struct Prop {
      const char* field;
      BoneProperty property;
    };
    for (const Prop& p : {Prop{"rotate", BoneProperty::Rotate}, Prop{"translate", BoneProperty::Translate},
                          Prop{"scale", BoneProperty::Scale}}) {
      const auto arr = body.find(p.field);
      if (arr == body.end()) continue;
      BoneTimeline t;
      t.bone = bone;
      t.property = p.property;
      const bool ok =
          keys(*arr, anim.duration(), where + ", " + p.field, [&](const Json& k, float time, const std::string& kw) {
            Curve c = Curve::linear();
            if (p.property == BoneProperty::Rotate) {
              if (!checkFields(k, {"time", "angle", "curve"}, kw)) return false;
              float angle = 0;
              if (!number(k, "angle", angle, kw, true)) return false;
              // A rotate key stores one number and the other two kinds store an x, y pair, so in
              // those the values of key i sit at 2 * i and 2 * i + 1. Times and curves have one
              // entry per key in each case.
              t.values.push_back(angle);
            } else {
              if (!checkFields(k, {"time", "x", "y", "curve"}, kw)) return false;
              // An axis left out of the key gets the value that changes nothing: 1 for scale and 0
              // for translation. A scale key with only "x": 2 stores 2, 1, and a translate key
              // with only "y": 0.1 stores 0, 0.1.
              const float unit = p.property == BoneProperty::Scale ? 1.0f : 0.0f;
              float x = unit, y = unit;
              if (!number(k, "x", x, kw) || !number(k, "y", y, kw)) return false;
              t.values.push_back(x);
              t.values.push_back(y);
            }
            if (!curve(k, c, kw)) return false;
            t.times.push_back(time);
            t.curves.push_back(c);
            return true;
          });
      if (!ok) return false;
      anim.addBoneTimeline(std::move(t));
    }
    return true;
  }

  bool slotTimelines(Animation& anim, const std::string& slotName, const Json& body, const std::string& animWhere) {
    const std::string where = animWhere + ", slot " + inQuotes(slotName);
    const int slot = slotIndex(slotName);
    if (slot < 0) return fail(where, "no such slot");
    if (!body.is_object()) return fail(where, "must be an object with attachment or color keys");
    if (!checkFields(body, {"attachment", "color"}, where)) return false;
    if (const auto arr = body.find("attachment"); arr != body.end()) {
      AttachmentTimeline t;
      t.slot = slot;
      const bool ok =
          keys(*arr, anim.duration(), where + ", attachment", [&](const Json& k, float time, const std::string& kw) {
            // "curve" is not accepted here, because an attachment is swapped at once and has
            // nothing to blend.
            if (!checkFields(k, {"time", "name"}, kw)) return false;
            const auto n = k.find("name");
            if (n == k.end()) return fail(kw, "field 'name' is missing (use null to empty the slot)");
            // -1 stands for an empty slot, and pose() skips slots whose key is below 0.
            int key = -1;
            if (!n->is_null()) {
              if (!n->is_string()) return fail(kw, "field 'name' must be an attachment key or null");
              // Looked up with find and not internKey(), so that a misspelt name is reported
              // instead of becoming a new key. The second test is per slot: a key defined only for
              // another slot is refused as well.
              const auto found = keyIds_.find(n->get<std::string>());
              if (found == keyIds_.end() || !defined_.count({slot, found->second})) {
                return fail(kw, "field 'name': no skin defines " + inQuotes(n->get<std::string>()) + " for this slot");
              }
              key = found->second;
            }
            t.times.push_back(time);
            t.keys.push_back(key);
            return true;
          });
      if (!ok) return false;
      anim.addAttachmentTimeline(std::move(t));
    }
    if (const auto arr = body.find("color"); arr != body.end()) {
      ColorTimeline t;
      t.slot = slot;
      const bool ok =
          keys(*arr, anim.duration(), where + ", color", [&](const Json& k, float time, const std::string& kw) {
            if (!checkFields(k, {"time", "color", "curve"}, kw)) return false;
            const auto c = k.find("color");
            if (c == k.end()) return fail(kw, "field 'color' is missing");
            Color value;
            Curve shape = Curve::linear();
            // The checks run left to right, so a bad colour is reported before a bad curve.
            if (!color(*c, value, kw, "color") || !curve(k, shape, kw)) return false;
            t.times.push_back(time);
            t.colors.push_back(value);
            t.curves.push_back(shape);
            return true;
          });
      if (!ok) return false;
      anim.addColorTimeline(std::move(t));
    }
    return true;
  }

  bool events(Animation& anim, const Json& arr, const std::string& animWhere) {
    const std::string where = animWhere + ", events";
    if (!arr.is_array()) return fail(where, "must be an array");
    std::vector<AnimationEvent> list;
    // Events go through the same checks as timeline keys, so they are in time order and within the
    // duration. An empty array is refused too; an animation without events leaves the field out.
    const bool ok = keys(arr, anim.duration(), where, [&](const Json& k, float time, const std::string& kw) {
      if (!checkFields(k, {"time", "name", "int", "float", "string"}, kw)) return false;
      AnimationEvent e;
      e.time = time;
      if (!name(k, e.name, kw) || !number(k, "float", e.floatValue, kw)) return false;
      if (const auto i = k.find("int"); i != k.end()) {
        if (!i->is_number_integer()) return fail(kw, "field 'int' must be an integer");
        e.intValue = i->get<int>();
      }
      if (const auto s = k.find("string"); s != k.end()) {
        if (!s->is_string()) return fail(kw, "field 'string' must be a string");
        e.stringValue = s->get<std::string>();
      }
      list.push_back(std::move(e));
      return true;
    });
    if (!ok) return false;
    // Added in list order, which keeps the time order checked above.
    for (AnimationEvent& e : list) anim.addEvent(std::move(e));
    return true;
  }

  std::string source_;
  std::string error_;
  // Not owned: run() points it at the caller's parts, and internKey() and the section readers
  // write through it. None of them may be called before run() has set it.
  SkeletonData::Parts* out_ = nullptr;
  // Name to index, filled as the sections are read. They must match the positions in out_->bones,
  // out_->slots and out_->keys, since those numbers are stored in the rig.
  std::map<std::string, int, std::less<>> boneIds_, slotIds_, keyIds_;
  std::set<std::pair<int, int>> defined_;  // (slot, key) pairs some skin mentions
};

}  // namespace

LoadResult SkeletonLoader::parse(std::string_view text, std::string_view source) {
  Json root;
  if (auto problem = pim::parseJson(text, root)) return {nullptr, std::string(source) + ": not valid JSON: " + *problem};
  Parser parser{std::string(source)};
  SkeletonData::Parts parts;
  try {
    if (!parser.run(root, parts)) return {nullptr, parser.error()};
  } catch (const std::exception& e) {
    // Checks above keep the JSON library from throwing; this is the last guard for odd input.
    return {nullptr, std::string(source) + ": cannot be read: " + e.what()};
  }
  // SkeletonData's constructor is private and open to this class as a friend. std::make_shared
  // could not reach it, hence the plain new, whose result goes straight into the shared pointer.
  return {std::shared_ptr<const SkeletonData>(new SkeletonData(std::move(parts))), {}};
}

LoadResult SkeletonLoader::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, path + ": cannot open the skeleton file"};
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file passes this test with empty text and is left for parse() to judge.
  if (in.bad()) return {nullptr, path + ": cannot read the skeleton file"};
  return parse(text.str(), path);
}

std::string SkeletonLoader::pathFor(std::string_view assetsRoot, std::string_view name) {
  std::string path(assetsRoot);
  // Adds a slash only where one is needed: "assets" and "assets/" both give
  // "assets/skeletons/pim.json". An empty root gives the relative path "skeletons/pim.json" and
  // not one starting at the file system root.
  if (!path.empty() && path.back() != '/') path += '/';
  return path.append("skeletons/").append(name).append(".json");
}

std::shared_ptr<const SkeletonData> SkeletonLoader::loadByName(std::string_view assetsRoot, std::string_view name) {
  std::string refused;
  // An empty result means the name was turned down, and `refused` then holds the reason for the
  // log. No file is opened in that case.
  auto path = pim::assetPath(assetsRoot, "skeletons", name, ".json", refused);
  if (!path) {
    log::error("skeleton: " + refused + "; drawing a placeholder");
    return placeholder(pim::excerpt(name));
  }
  return loadOrPlaceholder(*path);
}

std::shared_ptr<const SkeletonData> SkeletonLoader::loadOrPlaceholder(const std::string& path) {
  LoadResult r = loadFile(path);
  // The data is moved out of the local result, so the caller gets the pointer without another
  // reference being counted.
  if (r.ok()) return std::move(r.data);
  log::error(r.error);
  return placeholder(path);
}

std::shared_ptr<const SkeletonData> SkeletonLoader::placeholder(std::string_view source) {
  // Builds by hand what the parser would make from a tiny file: one bone, one slot and one image
  // 0.5 wide and 0.9 high. It has no animations, so setAnimation() on it returns false and the
  // figure stays in its setup pose.
  SkeletonData::Parts parts;
  parts.source = std::string(source);
  parts.name = stemOf(source);
  // Parent -1 makes this a root bone, and both scales are 1 so that the box keeps its size.
  parts.bones.push_back(BoneData{"root", -1, 0, 0, 0, 1, 1, 0});
  // The zeros refer by position to the only bone and to the only key, added in the next line.
  parts.slots.push_back(SlotData{"missing", 0, 0, 0, Color{}});
  parts.keys.push_back("missing");
  // It must be called "default" and come first, as defaultSkin() expects, and its slot count must
  // match the single slot above.
  auto skin = std::make_unique<Skin>("default", 1);
  Attachment box;
  box.region = "missing";
  box.width = 0.5f;
  box.height = 0.9f;
  box.pivot = {0.5f, 0.0f};
  skin->set(0, 0, box);
  parts.skins.push_back(std::move(skin));
  return std::shared_ptr<const SkeletonData>(new SkeletonData(std::move(parts)));
}

}  // namespace pim::anim
