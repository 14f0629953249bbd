/*
 * Turns the JSON text of a catalogue into three maps keyed by id, or into one error message that
 * names the field at fault. load() reads the file and passes its text to parse(), which works
 * through currencies, items and bundles in that order, since a bundle's prices and contents are
 * checked against the ids stored before it. A Reader does the checks and keeps the first error;
 * the loops test that error and stop once it is set. A failed result carries an empty catalogue.
 */
#include "platform/services/player_data_catalogue.h"

#include "platform/core/json_read.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pim::services {
namespace {

using nlohmann::json;

// Reports the first problem found; every check names the field by its path in the file.
class Reader {
public:
  // Keeps a view of the name, not a copy, so the caller's text must outlive the reader; parse()
  // uses it within one call.
  explicit Reader(std::string_view source) : source_(source) {}

  bool fail(const std::string& path, const std::string& what) {
    // A later problem does not replace the first. The false result lets a check end with return
    // fail(...).
    if (error_.empty()) error_ = std::string(source_) + ": " + path + ": " + what;
    return false;
  }
  const std::string& error() const { return error_; }

  bool integer(const json& node, const std::string& path, int& out, int minimum) {
    if (!node.is_number_integer()) return fail(path, "expected an integer");
    // Read as long long so the range is tested before narrowing: 3000000000 is refused here
    // instead of being squeezed into an int. A number written as 1.0 is refused above, because the
    // JSON library stores it as a floating-point value.
    const auto value = node.get<long long>();
    if (value < minimum || value > std::numeric_limits<int>::max())
      return fail(path, "expected an integer from " + std::to_string(minimum) + " to " +
                            std::to_string(std::numeric_limits<int>::max()));
    out = static_cast<int>(value);
    return true;
  }

  bool text(const json& node, const std::string& path, std::string& out) {
    if (!node.is_string()) return fail(path, "expected a text");
    out = node.get<std::string>();
    return true;
  }

  // Returns a pointer into the parsed tree, valid while the root lives, or nullptr once the
  // absence is recorded. The path grows by a dot and the name, as in items[0].id; at the root,
  // where the path is empty, the name stands alone.
  const json* member(const json& object, const std::string& path, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) {
      fail(path.empty() ? name : path + "." + name, "missing");
      return nullptr;
    }
    return &*it;
  }

  // Two different failures give nullptr, an absent member and one that is not a list; in both the
  // error is already recorded, so callers just skip the work.
  const json* array(const json& object, const std::string& path, const char* name) {
    const json* node = member(object, path, name);
    if (node != nullptr && !node->is_array()) {
      fail(path.empty() ? name : path + "." + name, "expected a list");
      return nullptr;
    }
    return node;
  }

private:
  std::string_view source_;
  std::string error_;
};

std::string at(const char* list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

}  // namespace

PlayerDataCatalogue::LoadResult PlayerDataCatalogue::load(const std::string& path) {
  // Binary mode hands the bytes to the parser as they are in the file, without line-end
  // translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {PlayerDataCatalogue(), path + ": cannot be opened"};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {PlayerDataCatalogue(), path + ": cannot be read"};
  return parse(text.str(), path);
}

PlayerDataCatalogue::LoadResult PlayerDataCatalogue::parse(std::string_view text, std::string_view sourceName) {
  LoadResult result;
  Reader r(sourceName);
  json root;
  if (auto problem = pim::parseJson(text, root)) {
    r.fail("(file)", "not valid JSON: " + *problem);
    result.error = r.error();
    return result;
  }
  if (!root.is_object()) {
    r.fail("(file)", "expected an object with currencies, items and bundles");
    result.error = r.error();
    return result;
  }
  // Filled in place, so after an error it can hold the entries read so far; the end of the
  // function clears them.
  PlayerDataCatalogue& cat = result.catalogue;

  if (const json* list = r.array(root, "", "currencies")) {
    for (std::size_t i = 0; i < list->size() && r.error().empty(); ++i) {
      const json& node = (*list)[i];
      const std::string path = at("currencies", i);
      if (!node.is_object()) {
        r.fail(path, "expected an object");
        break;
      }
      CurrencyData c;
      // Both members are looked up before either is read, and the null tests come first in the
      // condition, so no absent member is dereferenced.
      const json* id = r.member(node, path, "id");
      const json* name = r.member(node, path, "name");
      if (id == nullptr || name == nullptr || !r.integer(*id, path + ".id", c.id, 1) ||
          !r.text(*name, path + ".name", c.name))
        break;
      if (cat.currencies_.count(c.id) != 0) {
        r.fail(path + ".id", "currency " + std::to_string(c.id) + " is listed twice");
        break;
      }
      cat.currencies_[c.id] = std::move(c);
    }
  }

  if (const json* list = r.error().empty() ? r.array(root, "", "items") : nullptr) {
    for (std::size_t i = 0; i < list->size() && r.error().empty(); ++i) {
      const json& node = (*list)[i];
      const std::string path = at("items", i);
      if (!node.is_object()) {
        r.fail(path, "expected an object");
        break;
      }
      GameDataItem item;
      const json* id = r.member(node, path, "id");
      const json* name = r.member(node, path, "name");
      if (id == nullptr || name == nullptr || !r.integer(*id, path + ".id", item.id, 1) ||
          !r.text(*name, path + ".name", item.name))
        break;
      // Properties are optional: without them the item keeps an empty map and is still accepted.
      if (auto props = node.find("properties"); props != node.end()) {
        if (!props->is_object()) {
          r.fail(path + ".properties", "expected an object of texts");
          break;
        }
        for (auto it = props->begin(); it != props->end(); ++it) {
          std::string value;
          // This break leaves just the loop over properties; the error tests below keep the
          // half-read item out of the map.
          if (!r.text(it.value(), path + ".properties." + it.key(), value)) break;
          item.properties[it.key()] = std::move(value);
        }
      }
      if (r.error().empty() && cat.items_.count(item.id) != 0)
        r.fail(path + ".id", "item " + std::to_string(item.id) + " is listed twice");
      if (r.error().empty()) cat.items_[item.id] = std::move(item);
    }
  }

  if (const json* list = r.error().empty() ? r.array(root, "", "bundles") : nullptr) {
    for (std::size_t i = 0; i < list->size() && r.error().empty(); ++i) {
      const json& node = (*list)[i];
      const std::string path = at("bundles", i);
      if (!node.is_object()) {
        r.fail(path, "expected an object");
        break;
      }
      BundleData bundle;
      const json* id = r.member(node, path, "id");
      const json* name = r.member(node, path, "name");
      const json* prices = r.array(node, path, "prices");
      const json* items = r.array(node, path, "items");
      if (id == nullptr || name == nullptr || prices == nullptr || items == nullptr ||
          !r.integer(*id, path + ".id", bundle.id, 1) || !r.text(*name, path + ".name", bundle.name))
        break;
      for (std::size_t p = 0; p < prices->size() && r.error().empty(); ++p) {
        const json& pn = (*prices)[p];
        const std::string ppath = path + "." + at("prices", p);
        CurrencyAmount price;
        // For an entry that is not an object the lookup is skipped, so the recorded error is the
        // wrong type and not an absent currency; the null pointers then end the loop.
        const json* cur = pn.is_object() ? r.member(pn, ppath, "currency") : nullptr;
        const json* amount = pn.is_object() ? r.member(pn, ppath, "amount") : nullptr;
        if (!pn.is_object()) r.fail(ppath, "expected an object");
        // A price may be 0, whereas an item amount below must be at least 1.
        if (cur == nullptr || amount == nullptr || !r.integer(*cur, ppath + ".currency", price.currencyId, 1) ||
            !r.integer(*amount, ppath + ".amount", price.amount, 0))
          break;
        if (cat.currencies_.count(price.currencyId) == 0) {
          r.fail(ppath + ".currency", "unknown currency " + std::to_string(price.currencyId));
          break;
        }
        bundle.prices.push_back(price);
      }
      for (std::size_t k = 0; k < items->size() && r.error().empty(); ++k) {
        const json& in = (*items)[k];
        const std::string ipath = path + "." + at("items", k);
        ItemAmount content;
        const json* item = in.is_object() ? r.member(in, ipath, "item") : nullptr;
        const json* amount = in.is_object() ? r.member(in, ipath, "amount") : nullptr;
        if (!in.is_object()) r.fail(ipath, "expected an object");
        if (item == nullptr || amount == nullptr || !r.integer(*item, ipath + ".item", content.itemId, 1) ||
            !r.integer(*amount, ipath + ".amount", content.amount, 1))
          break;
        if (cat.items_.count(content.itemId) == 0) {
          r.fail(ipath + ".item", "unknown item " + std::to_string(content.itemId));
          break;
        }
        bundle.items.push_back(content);
      }
      if (r.error().empty() && cat.bundles_.count(bundle.id) != 0)
        r.fail(path + ".id", "bundle " + std::to_string(bundle.id) + " is listed twice");
      if (r.error().empty()) cat.bundles_[bundle.id] = std::move(bundle);
    }
  }

  result.error = r.error();
  // Callers get the whole catalogue or an empty one, never the part read before the error.
  if (!result.ok()) result.catalogue = PlayerDataCatalogue();
  return result;
}

// The pointer leads into the map, so it holds while the entry stays in this catalogue.
const GameDataItem* PlayerDataCatalogue::item(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : &it->second;
}

const BundleData* PlayerDataCatalogue::bundle(int id) const {
  auto it = bundles_.find(id);
  return it == bundles_.end() ? nullptr : &it->second;
}

const CurrencyData* PlayerDataCatalogue::currency(int id) const {
  auto it = currencies_.find(id);
  return it == currencies_.end() ? nullptr : &it->second;
}

}  // namespace pim::services
