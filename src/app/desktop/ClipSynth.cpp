/*
 * Makes up a sound for a clip from nothing but its name and length. RecipeFor looks for known
 * words in the name to choose a sound family, a surface and whether the clip loops.
 * MakeClipSamples then lets that family's recipe fill a buffer, scales it to the family's loudness
 * and softens the ends of clips that do not loop. ClipOfSamples wraps the finished samples as an
 * engine clip in a separate step. Everything is driven by constant tables, so a new kind of sound
 * is mostly a matter of new table rows.
 */
#include "app/desktop/ClipSynth.h"

#include <cmath>
#include <memory>

#include "app/desktop/ClipSynthRecipes.h"

namespace app {

namespace {

// The first entry whose word is in the name wins, so the order matters:
// "words_whisper_steps" is a whisper before it is a step, "ambient_opening_dread"
// a drone before it is a door opening, "glass_step" a step on glass, the
// "fear_sting" a swell of dread rather than a sudden sting.
struct NameRule {
  std::string_view word;
  ClipFamily family;
};
// Words are found anywhere in the name, so a word that contains another must come first when their
// families differ: "door_unlock" is an Unlock only because "unlock" stands before "lock". Put
// broad words such as "kurune_" near the end, or they hide the more telling ones.
constexpr NameRule kNameRules[] = {
    {"shot", ClipFamily::Gunshot},        {"reload", ClipFamily::Reload},
    {"heartbeat", ClipFamily::Heartbeat}, {"ambient", ClipFamily::Drone},      {"drone", ClipFamily::Drone},
    {"lullaby", ClipFamily::Lullaby},     {"music", ClipFamily::Music},         {"chase", ClipFamily::Music},        {"laugh", ClipFamily::Laugh},
    {"gasp", ClipFamily::Gasp},           {"scream", ClipFamily::Scream},      {"whisper", ClipFamily::Whisper},
    {"hum", ClipFamily::Hum},             {"step", ClipFamily::Footstep},      {"slam", ClipFamily::DoorSlam},
    {"angry_door", ClipFamily::DoorSlam}, {"bang", ClipFamily::DoorKnock},     {"knock", ClipFamily::DoorKnock},
    {"creak", ClipFamily::Creak},         {"unlock", ClipFamily::Unlock},      {"locked", ClipFamily::LockRattle},
    {"rattle", ClipFamily::LockRattle},   {"open", ClipFamily::DoorOpen},      {"close", ClipFamily::DoorClose},
    {"lock", ClipFamily::LockRattle},     {"switch", ClipFamily::Switch},      {"click", ClipFamily::Switch},
    {"lever", ClipFamily::Switch},        {"button", ClipFamily::Switch},      {"pickup", ClipFamily::Switch},
    {"clunk", ClipFamily::Clunk},         {"power", ClipFamily::Clunk},        {"glass", ClipFamily::GlassBreak},
    {"shatter", ClipFamily::GlassBreak},  {"window", ClipFamily::GlassBreak},  {"fear", ClipFamily::Dread},
    {"sting", ClipFamily::Sting},         {"jumpscare", ClipFamily::Sting},    {"scare", ClipFamily::Sting},
    {"cloth", ClipFamily::Cloth},         {"rustle", ClipFamily::Cloth},       {"shoes", ClipFamily::Cloth},
    {"slice", ClipFamily::Slice},         {"slash", ClipFamily::Slice},        {"stab", ClipFamily::Stab},
    {"attack", ClipFamily::Stab},         {"impact", ClipFamily::Impact},      {"thud", ClipFamily::Impact},
    {"plank", ClipFamily::Impact},        {"crack", ClipFamily::Impact},       {"wood", ClipFamily::Impact},
    {"slide", ClipFamily::Scrape},        {"scrape", ClipFamily::Scrape},      {"drag", ClipFamily::Scrape},
    {"drink", ClipFamily::Drink},         {"health", ClipFamily::Drink},       {"voice", ClipFamily::Voice},
    {"talk", ClipFamily::Voice},          {"kurune_", ClipFamily::Voice},
};

struct SurfaceRule {
  std::string_view word;
  Surface surface;
};
// Searched apart from the family rules, again with the first match winning: "stone_tile_step" gets
// Tile, since "tile" stands before "stone". The result is found for any name but is used only for
// footsteps.
constexpr SurfaceRule kSurfaceRules[] = {
    {"wood", Surface::Wood},   {"plank", Surface::Wood},   {"stair", Surface::Wood},  {"tile", Surface::Tile},
    {"concrete", Surface::Concrete}, {"stone", Surface::Concrete}, {"glass", Surface::Glass},
    {"carpet", Surface::Carpet}, {"rug", Surface::Carpet}, {"metal", Surface::Metal}, {"locker", Surface::Metal},
};

// How loud each family ends up (peak, full scale 1): the beds sit under
// everything, a jump scare on top, an unknown name barely there.
struct FamilyInfo {
  // The peak is applied after the recipe has run, so a recipe need not care about its own overall
  // level. A null make is allowed only for Footstep, which MakeClipSamples handles before it would
  // call the pointer.
  ClipFamily family;
  const char* name;
  float peak;
  void (*make)(synth::Buffer&, synth::Noise&);
};
// Fallback must stay the last row, because InfoOf returns that row for a family it does not find.
constexpr FamilyInfo kFamilies[] = {
    {ClipFamily::Footstep, "footstep", 0.5f, nullptr},  // made with its surface, below
    {ClipFamily::DoorOpen, "door open", 0.6f, recipes::DoorOpen},
    {ClipFamily::DoorClose, "door close", 0.7f, recipes::DoorClose},
    {ClipFamily::DoorSlam, "door slam", 0.9f, recipes::DoorSlam},
    {ClipFamily::DoorKnock, "door knock", 0.85f, recipes::DoorKnock},
    {ClipFamily::Creak, "creak", 0.5f, recipes::Creak},
    {ClipFamily::LockRattle, "lock rattle", 0.6f, recipes::LockRattle},
    {ClipFamily::Unlock, "unlock", 0.6f, recipes::Unlock},
    {ClipFamily::Switch, "switch", 0.5f, recipes::Switch},
    {ClipFamily::Clunk, "clunk", 0.8f, recipes::Clunk},
    {ClipFamily::GlassBreak, "glass break", 0.8f, recipes::GlassBreak},
    {ClipFamily::Heartbeat, "heartbeat", 0.8f, recipes::Heartbeat},
    {ClipFamily::Drone, "drone", 0.35f, recipes::Drone},
    {ClipFamily::Music, "music", 0.6f, recipes::Music},
    {ClipFamily::Lullaby, "lullaby", 0.5f, recipes::Lullaby},
    {ClipFamily::Sting, "sting", 0.9f, recipes::Sting},
    {ClipFamily::Dread, "dread", 0.7f, recipes::Dread},
    {ClipFamily::Laugh, "laugh", 0.6f, recipes::Laugh},
    {ClipFamily::Gasp, "gasp", 0.55f, recipes::Gasp},
    {ClipFamily::Scream, "scream", 0.8f, recipes::Scream},
    {ClipFamily::Cloth, "cloth", 0.3f, recipes::Cloth},
    {ClipFamily::Slice, "slice", 0.7f, recipes::Slice},
    {ClipFamily::Stab, "stab", 0.85f, recipes::Stab},
    {ClipFamily::Voice, "voice", 0.5f, recipes::Voice},
    {ClipFamily::Whisper, "whisper", 0.35f, recipes::Whisper},
    {ClipFamily::Hum, "hum", 0.4f, recipes::Hum},
    {ClipFamily::Impact, "impact", 0.8f, recipes::Impact},
    {ClipFamily::Scrape, "scrape", 0.5f, recipes::Scrape},
    {ClipFamily::Drink, "drink", 0.45f, recipes::Drink},
    {ClipFamily::Gunshot, "gunshot", 0.95f, recipes::Gunshot},
    {ClipFamily::Reload, "reload", 0.6f, recipes::Reload},
    {ClipFamily::Fallback, "fallback", 0.15f, recipes::Fallback},
};

const FamilyInfo& InfoOf(ClipFamily family) {
  for (const FamilyInfo& info : kFamilies) {
    if (info.family == family) return info;
  }
  return kFamilies[std::size(kFamilies) - 1];
}

// A plain substring test that minds capitals: "Door_Open" does not contain "open".
bool Has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

}  // namespace

// A name that matches no rule keeps the defaults of ClipRecipe. The two searches are independent,
// which is how "glass_step" becomes a Footstep on Glass although "glass" alone would mean breaking
// glass.
ClipRecipe RecipeFor(std::string_view name) {
  ClipRecipe recipe;
  for (const NameRule& rule : kNameRules) {
    if (Has(name, rule.word)) {
      recipe.family = rule.family;
      break;
    }
  }
  for (const SurfaceRule& rule : kSurfaceRules) {
    if (Has(name, rule.word)) {
      recipe.surface = rule.surface;
      break;
    }
  }
  // Drones, music and lullabies loop whatever they are called; other families need "loop" in the
  // name, as in "kurune_hum_loop".
  recipe.loop = Has(name, "loop") || recipe.family == ClipFamily::Drone || recipe.family == ClipFamily::Music ||
                recipe.family == ClipFamily::Lullaby;
  return recipe;
}

// The returned text is a string literal, so it stays valid for the whole run and is not to be
// freed.
const char* FamilyName(ClipFamily family) { return InfoOf(family).name; }

int SampleCountFor(float length) {
  // Written as a negated comparison so that NaN gives 0 samples too, along with zero and negative
  // lengths.
  if (!(length > 0.0f)) return 0;
  return static_cast<int>(std::lround(static_cast<double>(length) * kClipSampleRate));
}

// The steps depend on their order: the recipe fills the buffer, the peak is set on the finished
// sound, and the edges are softened last so that scaling cannot alter them. A length that rounds
// to no samples gives an empty vector.
std::vector<float> MakeClipSamples(std::string_view name, float length) {
  const ClipRecipe recipe = RecipeFor(name);
  synth::Buffer out(SampleCountFor(length), recipe.loop);
  if (out.size() == 0) return {};
  // The seed comes from the name, not the family, so two clips of one family can differ while a
  // given name starts from the same noise on each run.
  synth::Noise noise(synth::HashOf(name));
  const FamilyInfo& info = InfoOf(recipe.family);
  if (recipe.family == ClipFamily::Footstep) {
    recipes::Footstep(out, noise, recipe.surface);
  } else {
    info.make(out, noise);
  }
  synth::NormalisePeak(out, info.peak);
  // A looping clip is left alone, because fading its ends would be heard as a dip each time it
  // starts over.
  if (!recipe.loop) synth::SoftenEdges(out);
  // The samples are a member of a local object, which the language does not move by itself on
  // return; without std::move the whole vector would be copied.
  return std::move(out.samples);
}

// The length is passed on as given, not worked out from the samples, so it should be the one
// MakeClipSamples was called with. A caller that moves its vector in avoids a copy.
engine::AudioClipPtr ClipOfSamples(const std::string& name, float length, std::vector<float> samples) {
  return std::make_shared<engine::AudioClip>(name, length, std::move(samples), 1, kClipSampleRate);
}

}  // namespace app
