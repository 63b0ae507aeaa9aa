/*
 * Hands out clips by name and length, from memory first, then from a checked file, and only then
 * from the recipes. Get stores a shared future under the mutex, so the first caller for a key runs
 * Load while later ones wait on the same future; Ready looks at that future without waiting. Load
 * reads through DecodeClipFile and, when that yields nothing, makes the samples and writes them
 * with EncodeClipFile. The mutex guards the map and the counters, not the slow reading and making.
 */
#include "app/desktop/ClipSynthCache.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <system_error>

#include "app/desktop/ClipSynth.h"
#include "app/desktop/ClipSynthBlocks.h"
#include "engine/core/Application.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace app {

namespace {

static_assert(std::endian::native == std::endian::little, "the cache files are written as they lie in memory");

// RIFF header, "fmt " (16 bytes), "fact" (4), our "ksum" (8), then "data".
constexpr size_t kHeaderBytes = 12 + 8 + 16 + 8 + 4 + 8 + 8 + 8;
// The WAV format tag for IEEE float samples.
constexpr uint16_t kFloatFormat = 3;

// Callers name T outright because it sets the width in the file: a bare 1 would be written as a
// four-byte int and shift every later field.
template <class T>
void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// The array holds four letters and the closing zero, which is left out of the file.
void PutTag(std::string& out, const char (&tag)[5]) { out.append(tag, 4); }

// Copies because a field may lie unaligned for T. There is no bounds check, so the caller must
// know that the bytes reach past the field.
template <class T>
T Take(std::string_view bytes, size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

bool TagAt(std::string_view bytes, size_t at, std::string_view tag) { return bytes.substr(at, 4) == tag; }

/// A checksum of the samples, eight bytes at a step (a byte-wise hash of a
/// minute and a half of sound costs more than reading it).
uint64_t ChecksumOf(const float* samples, size_t count) {
  uint64_t hash = 14695981039346656037ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(samples);
  const size_t size = count * sizeof(float);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  // An odd number of samples leaves four bytes over, which are hashed one by one.
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

}  // namespace

// DecodeClipFile reads these fields at fixed offsets, with the checksum at 56 and the samples at
// 72, so any change to the order or size of a field must be made in both functions.
std::string EncodeClipFile(const std::vector<float>& samples) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(float));
  std::string out;
  out.reserve(kHeaderBytes + dataBytes);
  PutTag(out, "RIFF");
  // A RIFF size leaves out its own tag and size field, hence the 8: one second of sound has 192000
  // data bytes and stores 192064.
  Put<uint32_t>(out, static_cast<uint32_t>(kHeaderBytes - 8 + dataBytes));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put<uint32_t>(out, 16);
  Put<uint16_t>(out, kFloatFormat);
  Put<uint16_t>(out, 1);  // mono
  Put<uint32_t>(out, kClipSampleRate);
  // Bytes per second, 48000 * 4 = 192000; the next field is the bytes of one sample frame.
  Put<uint32_t>(out, kClipSampleRate * sizeof(float));
  Put<uint16_t>(out, sizeof(float));
  Put<uint16_t>(out, 32);
  PutTag(out, "fact");
  Put<uint32_t>(out, 4);
  Put<uint32_t>(out, static_cast<uint32_t>(samples.size()));
  PutTag(out, "ksum");
  Put<uint32_t>(out, 8);
  Put<uint64_t>(out, ChecksumOf(samples.data(), samples.size()));
  PutTag(out, "data");
  Put<uint32_t>(out, dataBytes);
  out.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
  return out;
}

std::optional<std::vector<float>> DecodeClipFile(std::string_view bytes, int expectedSamples) {
  const size_t dataBytes = static_cast<size_t>(std::max(0, expectedSamples)) * sizeof(float);
  // Comes first because the reads below rely on the whole header being there. One second of sound
  // must be exactly 72 + 192000 bytes.
  if (bytes.size() != kHeaderBytes + dataBytes) return std::nullopt;
  const bool layout = TagAt(bytes, 0, "RIFF") && Take<uint32_t>(bytes, 4) == bytes.size() - 8 && TagAt(bytes, 8, "WAVE") &&
                      TagAt(bytes, 12, "fmt ") && Take<uint32_t>(bytes, 16) == 16 && Take<uint16_t>(bytes, 20) == kFloatFormat &&
                      Take<uint16_t>(bytes, 22) == 1 && Take<uint32_t>(bytes, 24) == kClipSampleRate &&
                      Take<uint16_t>(bytes, 34) == 32 && TagAt(bytes, 36, "fact") &&
                      Take<uint32_t>(bytes, 44) == static_cast<uint32_t>(expectedSamples) && TagAt(bytes, 48, "ksum") &&
                      TagAt(bytes, 64, "data") && Take<uint32_t>(bytes, 68) == dataBytes;
  if (!layout) return std::nullopt;
  std::vector<float> samples(static_cast<size_t>(expectedSamples));
  std::memcpy(samples.data(), bytes.data() + kHeaderBytes, dataBytes);
  if (ChecksumOf(samples.data(), samples.size()) != Take<uint64_t>(bytes, 56)) return std::nullopt;
  for (float x : samples) {
    // Written as a negated test so that NaN, which fails every comparison, is refused as well.
    if (!(std::fabs(x) <= 1.0f)) return std::nullopt;
  }
  return samples;
}

ClipSynthCache::ClipSynthCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path ClipSynthCache::DefaultFolder() {
  return engine::AppPaths::FromEnvironment(engine::Application::productName).cache / "sounds";
}

std::filesystem::path ClipSynthCache::FileFor(const std::string& name, float length) const {
  if (folder_.empty()) return {};
  // The length goes in as its bit pattern, so lengths differing only in the last bit get separate
  // files; 1.0 becomes 1065353216. A new recipe version changes the key, so older files are no
  // longer looked up.
  const std::string key = name + "|" + std::to_string(std::bit_cast<uint32_t>(length)) + "|" + std::to_string(kClipSynthVersion);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(synth::HashOf(key)));
  return folder_ / (std::string(hex) + ".wav");
}

ClipSynthCache::Counts ClipSynthCache::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

engine::AudioClipPtr ClipSynthCache::Get(const std::string& name, float length) {
  // The negated test also turns away NaN, which would break the ordering of the map's keys.
  if (!(length > 0.0f)) return nullptr;
  std::promise<engine::AudioClipPtr> promise;
  std::shared_future<engine::AudioClipPtr> clip;
  bool mine = false;
  {
    std::lock_guard lock(mutex_);
    auto [found, added] = clips_.try_emplace({name, length});
    if (added) {
      // Filled under the same lock that added the entry, so no other thread can find a future
      // without a promise behind it.
      found->second = promise.get_future().share();
      mine = true;
    }
    clip = found->second;
  }
  if (mine) {
    try {
      // Runs with the mutex released: Load locks it for the counters, and holding it here would
      // deadlock, besides stalling requests for other clips.
      promise.set_value(Load(name, length));
    } catch (...) {
      // Out of memory, say: whoever waits for this clip hears of it too instead of waiting for ever.
      promise.set_exception(std::current_exception());
      // The entry stays in the map, so later calls for this clip get the same exception rather
      // than another attempt.
      throw;
    }
  }
  return clip.get();
}

engine::AudioClipPtr ClipSynthCache::Ready(const std::string& name, float length) const {
  std::shared_future<engine::AudioClipPtr> clip;
  {
    std::lock_guard lock(mutex_);
    auto found = clips_.find({name, length});
    if (found == clips_.end()) return nullptr;
    clip = found->second;
  }
  // A wait of zero only asks for the state, so a clip still being made gives null. The copied
  // future stays valid without the lock.
  return clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? clip.get() : nullptr;
}

engine::AudioClipPtr ClipSynthCache::Load(const std::string& name, float length) {
  const std::filesystem::path file = FileFor(name, length);
  const int count = SampleCountFor(length);
  bool damaged = false;
  if (!file.empty()) {
    if (std::optional<std::string> bytes = engine::ReadFile(file)) {
      if (std::optional<std::vector<float>> samples = DecodeClipFile(*bytes, count)) {
        std::lock_guard lock(mutex_);
        ++counts_.read;
        return ClipOfSamples(name, length, std::move(*samples));
      }
      // Set only when a file was read but refused; a file that could not be read counts as new.
      damaged = true;
      engine::Log::Warning("Sound cache file " + file.string() + " for " + name + " is damaged; the sound is made again");
    }
  }
  std::vector<float> samples = MakeClipSamples(name, length);
  if (!file.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // A cache that cannot be written only costs the next start some time.
    if (!error) engine::WriteFileAtomic(file, EncodeClipFile(samples));
  }
  {
    std::lock_guard lock(mutex_);
    ++counts_.made;
    // A replaced file counts in both made and remade, whether or not the rewrite succeeded.
    if (damaged) ++counts_.remade;
  }
  // The samples are moved away only here, after the encoder has read them.
  return ClipOfSamples(name, length, std::move(samples));
}

}  // namespace app
