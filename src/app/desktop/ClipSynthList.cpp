/*
 * Gathers a sorted list of clip names and lengths, free of duplicates, from the JSON tables in two
 * asset folders. ClipsNamedIn reads and parses each file and passes its root to Collect, which
 * walks the tree and adds to one map shared by all the files. That map's order becomes the order
 * of the returned vector.
 */
#include "app/desktop/ClipSynthList.h"

#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace app {

namespace {

// The tables nest their entries differently (lists, single entries, named
// lines), so every object of the file is looked at.
void Collect(const nlohmann::json& node, std::map<std::string, float>& found) {
  if (node.is_object()) {
    const auto clip = node.find("clip");
    const auto length = node.find("length");
    if (clip != node.end() && clip->is_string() && length != node.end() && length->is_number()) {
      // emplace leaves a name that is already there alone, so the first length met wins: 1.5 and
      // later 2.0 for one name gives 1.5.
      found.emplace(clip->get<std::string>(), length->get<float>());
    }
  }
  if (node.is_structured()) {
    for (const nlohmann::json& child : node) Collect(child, found);
  }
}

}  // namespace

std::vector<NamedClip> ClipsNamedIn(const std::filesystem::path& assetsRoot) {
  std::map<std::string, float> found;
  for (const char* folder : {"audio", "voice"}) {
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(assetsRoot / folder, error)) {
      if (entry.path().extension() != ".json") continue;
      const std::optional<std::string> text = engine::ReadFile(entry.path());
      // The false turns off parse exceptions. An unreadable file becomes the same discarded value,
      // so both failures share the warning below.
      const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
      if (root.is_discarded()) {
        engine::Log::Warning("Sound list: " + entry.path().string() + " does not read as JSON; its clips are not made ahead");
        continue;
      }
      Collect(root, found);
    }
  }
  std::vector<NamedClip> clips;
  for (const auto& [name, length] : found) clips.push_back({name, length});
  return clips;
}

}  // namespace app
