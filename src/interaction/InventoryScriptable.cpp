/*
 * Turns the JSON item catalogue into ItemMapper records and keeps their ids equal to their
 * positions. Load reads the file and hands the text to FromJson, which passes each array element
 * through ReadEntry and Add. A fault in the structure or in a field's type refuses the whole
 * catalogue, while an unknown itemType is only logged. Sprites and drop templates stay as names
 * here.
 */
#include "interaction/InventoryScriptable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// The match is exact, including case; an unknown name gives nullopt, and the caller picks the
// fallback.
std::optional<typeEnum> TypeNamed(const std::string& name) {
  static constexpr std::pair<const char*, typeEnum> kTypes[] = {
      {"Normal", typeEnum::Normal}, {"Heal", typeEnum::Heal},       {"ItemPart", typeEnum::ItemPart},
      {"Weapon", typeEnum::Weapon}, {"Bullets", typeEnum::Bullets}, {"Light", typeEnum::Light}};
  for (const auto& [typeName, type] : kTypes) {
    if (name == typeName) return type;
  }
  return std::nullopt;
}

Booleans ReadToggles(const json& j) {
  Booleans b;
  b.isStackable = j.value("isStackable", false);
  b.isUsable = j.value("isUsable", false);
  b.isCombinable = j.value("isCombinable", false);
  b.isDroppable = j.value("isDroppable", false);
  b.CombineGetItem = j.value("CombineGetItem", false);
  b.CombineNoRemove = j.value("CombineNoRemove", false);
  b.CombineGetSwItem = j.value("CombineGetSwItem", false);
  b.UseItemSwitcher = j.value("UseItemSwitcher", false);
  return b;
}

// Missing fields take the defaults given here, but a present field of the wrong type makes value()
// throw, which FromJson catches.
ItemMapper ReadEntry(const json& j, const std::string& where) {
  ItemMapper m;
  m.Title = j.value("Title", "");
  m.Description = j.value("Description", "");
  const std::string type = j.value("itemType", "Normal");
  if (auto known = TypeNamed(type)) {
    m.itemType = *known;
  } else {
    engine::Log::Error(where + ": unknown itemType '" + type + "'; the item is Normal");
  }
  m.spriteName = j.value("itemSprite", "");
  m.dropObjectName = j.value("dropObject", "");
  m.packDropObjectName = j.value("packDropObject", "");
  if (j.contains("itemToggles")) m.itemToggles = ReadToggles(j.at("itemToggles"));
  if (j.contains("itemSounds")) m.itemSounds.soundVolume = j.at("itemSounds").value("soundVolume", 1.0f);
  if (j.contains("itemSettings")) {
    const json& s = j.at("itemSettings");
    m.itemSettings.maxItemCount = s.value("maxItemCount", 0);
    m.itemSettings.useSwitcherID = s.value("useSwitcherID", -1);
    m.itemSettings.healAmount = s.value("healAmount", 0.0f);
  }
  // Without the key the loop runs over an empty array, and the item combines with nothing.
  for (const json& c : j.value("combineSettings", json::array())) {
    m.combineSettings.push_back(
        {c.value("combineWithID", -1), c.value("resultCombineID", -1), c.value("combineSwitcherID", -1)});
  }
  return m;
}

}  // namespace

// Any ID already in the record is overwritten: the first entry gets 0, the next 1.
void InventoryScriptable::Add(ItemMapper m) {
  m.ID = static_cast<int32_t>(ItemDatabase.size());
  ItemDatabase.push_back(std::move(m));
}

// A match needs both ID and Title. Without one, neither the catalogue nor `m` changes.
void InventoryScriptable::Remove(ItemMapper& m) {
  auto it = std::find_if(ItemDatabase.begin(), ItemDatabase.end(),
                         [&](const ItemMapper& entry) { return entry.ID == m.ID && entry.Title == m.Title; });
  if (it == ItemDatabase.end()) return;
  ItemDatabase.erase(it);
  m.ID = -1;
  Reseed();
}

// An index out of range is ignored. Later entries keep their IDs: removing index 1 from 0, 1, 2
// leaves 0, 2 until Reseed makes it 0, 1.
void InventoryScriptable::RemoveAt(int index) {
  if (index < 0 || index >= static_cast<int>(ItemDatabase.size())) return;
  ItemDatabase.erase(ItemDatabase.begin() + index);
}

void InventoryScriptable::RemoveAtReseed(int index) {
  RemoveAt(index);
  Reseed();
}

// Combine settings refer to items by id and are not rewritten here, so they must be adjusted
// separately when ids shift.
void InventoryScriptable::Reseed() {
  for (size_t i = 0; i < ItemDatabase.size(); ++i) ItemDatabase[i].ID = static_cast<int32_t>(i);
}

std::optional<InventoryScriptable> InventoryScriptable::FromJson(std::string_view text, const std::string& source) {
  // With exceptions switched off, broken JSON comes back as a discarded value, which the next test
  // must check first.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("ItemDatabase") || !root["ItemDatabase"].is_array()) {
    engine::Log::Error(source + ": not an item catalogue (an object with an \"ItemDatabase\" array)");
    return std::nullopt;
  }
  InventoryScriptable catalogue;
  const json& entries = root["ItemDatabase"];
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string where = source + " entry " + std::to_string(i);
    if (!entries[i].is_object()) {
      engine::Log::Error(where + ": not an object; the catalogue is refused, since every later id would shift");
      return std::nullopt;
    }
    try {
      // The id comes from the order in the file, so entries must not be skipped or rearranged.
      catalogue.Add(ReadEntry(entries[i], where));
    } catch (const json::exception& e) {
      engine::Log::Error(where + ": a field has the wrong type (" + e.what() + "); the catalogue is refused");
      return std::nullopt;
    }
  }
  return catalogue;
}

// Returns null for an unreadable file as well as for a refused catalogue; the reason is in the
// log. The result is shared as const, so its holders cannot change the ids.
std::shared_ptr<const InventoryScriptable> InventoryScriptable::Load(const std::filesystem::path& file) {
  std::optional<std::string> text = engine::ReadFile(file);
  if (!text) {
    engine::Log::Error("Item catalogue " + file.string() + " cannot be read");
    return nullptr;
  }
  auto catalogue = FromJson(*text, file.string());
  return catalogue ? std::make_shared<const InventoryScriptable>(std::move(*catalogue)) : nullptr;
}
