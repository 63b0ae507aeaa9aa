/*
 * Builds sound by mixing layers into one Buffer. AddBurst and AddNoiseBed draw white noise from
 * the caller's Noise and shape it with filters local to the call, while AddTone sums sine partials
 * read from a shared table. These adders add to what is there, so layers stack, but the order of
 * the noisy ones decides which random values each gets. AddEcho, NormalisePeak and SoftenEdges
 * rework the samples already present, so they must come after the layers they are meant to affect.
 */
#include "app/desktop/ClipSynthBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace app::synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Kept below 24 kHz, half the sample rate, past which a partial would be heard as a false lower
// pitch.
constexpr float kHighestPartial = 18000.0f;

int64_t SampleAt(double seconds) { return static_cast<int64_t>(std::llround(seconds * kSampleRate)); }

// One turn of a sine, with one extra entry so a step never reads past the end.
constexpr int kSineSteps = 4096;
// One turn of a fixed-point phase.
constexpr double kTurn = 4294967296.0;
std::array<float, kSineSteps + 1> MakeSineTable() {
  std::array<float, kSineSteps + 1> table{};
  for (int i = 0; i <= kSineSteps; ++i) table[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSineSteps));
  return table;
}
// Filled during static initialisation, so a static initialiser in another file must not ask for a
// sine: it could run first and read zeros.
const std::array<float, kSineSteps + 1> kSineTable = MakeSineTable();
}  // namespace

Buffer::Buffer(int sampleCount, bool looping) : samples(static_cast<size_t>(std::max(0, sampleCount)), 0.0f), loop(looping) {}

void Buffer::Add(int64_t index, float value) {
  const int64_t count = size();
  // Must come before the wrapping below, which would never end with a count of 0.
  if (count == 0) return;
  // In a loop of 100 samples, index 250 lands on 50 and index -30 on 70.
  if (loop) {
    // Adds land at most a few lengths away: cheaper than a division per sample.
    while (index >= count) index -= count;
    while (index < 0) index += count;
  } else if (index < 0 || index >= count) {
    return;
  }
  samples[static_cast<size_t>(index)] += value;
}

// A zero state would stay zero through every shift and xor, and Next would return -1 for ever, so
// a zero seed is swapped for a fixed constant.
Noise::Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

float Noise::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // The multiplication scrambles only the output; the state itself moves on by the shifts alone.
  const uint64_t mixed = state_ * 2685821657736338717ull;
  // The top 24 bits as a float in [0, 1), then moved to [-1, 1).
  return static_cast<float>(mixed >> 40) / 16777216.0f * 2.0f - 1.0f;
}

// Uses up one value of the generator, so adding or removing a call changes every random value
// drawn after it.
float Noise::Range(float low, float high) { return low + (Next() * 0.5f + 0.5f) * (high - low); }

uint64_t HashOf(std::string_view text, uint64_t start) {
  uint64_t hash = start;
  for (char c : text) {
    // Without the cast, a signed char above 127 would be sign-extended and flip the upper bits of
    // the hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The share of the gap to the input closed at each sample: 1000 Hz gives 1 - exp(-0.131), about
// 0.12. The clamp keeps it between 0 and 1, so the output cannot overshoot.
LowPass::LowPass(float cutoff)
    : a_(1.0f - static_cast<float>(std::exp(-kTwoPi * std::clamp(cutoff, 1.0f, 20000.0f) / kSampleRate))) {}

float LowPass::Step(float x) {
  y_ += a_ * (x - y_);
  return y_;
}

Resonator::Resonator(float centre, float q) {
  // The usual constant-peak band pass: poles at radius r, gain 1 at the centre.
  const double w = kTwoPi * std::clamp(centre, 20.0f, 20000.0f) / kSampleRate;
  // The clamped centre keeps w between 0 and pi, so the sine and alpha stay positive and the
  // ringing dies out; the floor on q prevents a division by zero.
  const double alpha = std::sin(w) / (2.0 * std::max(q, 0.1f));
  const double a0 = 1.0 + alpha;
  b0_ = static_cast<float>(alpha / a0);
  a1_ = static_cast<float>(-2.0 * std::cos(w) / a0);
  a2_ = static_cast<float>((1.0 - alpha) / a0);
}

float Resonator::Step(float x) {
  // The middle input term of this band pass is zero, so x1_ is only held to become x2_. A constant
  // input cancels in x - x2_.
  const float y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// The top 12 bits pick the table entry and the low 20 bits the way to the next: 0x40000000, a
// quarter turn, gives entry 1024 and a sine of 1.
float SineOfTurn(uint32_t phase) {
  const uint32_t i = phase >> 20;  // 12 bits: the table's step
  const float t = static_cast<float>(phase & 0xFFFFFu) * (1.0f / 1048576.0f);
  const float a = kSineTable[i];
  return a + (kSineTable[i + 1] - a) * t;
}

float Sine(double phase) {
  // floor rather than truncation, so a negative phase keeps its place in the turn: -0.25 reads as
  // 0.75.
  const double turns = phase - std::floor(phase);
  const double at = turns * kSineSteps;
  const int i = static_cast<int>(at);
  const float t = static_cast<float>(at - i);
  const float a = kSineTable[static_cast<size_t>(i)];
  return a + (kSineTable[static_cast<size_t>(i) + 1] - a) * t;
}

float Envelope(double t, double attack, double decay) {
  if (t < 0.0) return 0.0f;
  // An attack of 0 never reaches this division, since t is at least 0 here.
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Swell(double t, double attack, double release, double length) {
  if (t < 0.0 || t >= length) return 0.0f;
  float level = 1.0f;
  if (t < attack) level = static_cast<float>(t / attack);
  // Where a short length makes the two ramps overlap, the lower one wins, so the level still falls
  // towards 0 at the end.
  if (t > length - release) level = std::min(level, static_cast<float>((length - t) / release));
  return level;
}

void AddBurst(Buffer& out, Noise& noise, const Burst& burst) {
  Resonator band(burst.centre, burst.q);
  const int64_t first = SampleAt(burst.start);
  const int64_t count = SampleAt(burst.length);
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The exponential never reaches 0 by itself; the 2 ms release brings it down so the cut makes
    // no click.
    const float level = Envelope(t, burst.attack, burst.decay) * Swell(t, 0.0, 0.002, burst.length);
    out.Add(first + i, band.Step(noise.Next()) * level * burst.gain);
  }
}

void AddTone(Buffer& out, const Tone& tone) {
  const int64_t first = SampleAt(tone.start);
  const int64_t count = SampleAt(tone.length);
  if (count <= 0) return;
  std::vector<float> weights;
  // Worked out once per tone to spare a pow for each partial of each sample; entry k - 1 belongs
  // to partial k.
  for (int k = 1; k <= tone.partials; ++k) weights.push_back(1.0f / std::pow(static_cast<float>(k), tone.rolloff));
  // The glide multiplies the pitch by the same small step every sample, and the
  // decay the level; the phase is a fixed-point turn that wraps by itself, so
  // partial k is simply k times it.
  const double glideStep = std::exp(std::log(static_cast<double>(tone.to) / tone.from) / static_cast<double>(count));
  const double decayStep = std::exp(-1.0 / (tone.decay * kSampleRate));
  const int64_t attackEnd = SampleAt(tone.attack);
  double pitch = tone.from;
  double decay = 1.0;
  uint32_t phase = 0;
  double vibrato = 0.0;
  for (int64_t i = 0; i < count; ++i, pitch *= glideStep) {
    // The vibrato bends a copy, so it does not build up in the glide.
    double now = pitch;
    if (tone.vibratoDepth > 0.0f) {
      now *= 1.0 + tone.vibratoDepth * Sine(vibrato);
      vibrato += static_cast<double>(tone.vibratoRate) / kSampleRate;
    }
    // The 0.5 rounds to the nearest step: 220 Hz advances the phase by 19685267 per sample.
    phase += static_cast<uint32_t>(static_cast<int64_t>(now * (kTurn / kSampleRate) + 0.5));
    float sum = 0.0f;
    // Checked at each sample because the pitch moves: at 1500 Hz the sum stops after partial 11,
    // as the twelfth lands on 18 kHz.
    for (int k = 1; k <= tone.partials && k * now < kHighestPartial; ++k) {
      sum += SineOfTurn(phase * static_cast<uint32_t>(k)) * weights[static_cast<size_t>(k - 1)];
    }
    float level = 1.0f;
    if (!tone.held) {
      if (i < attackEnd) {
        level = static_cast<float>(i) / static_cast<float>(attackEnd);
      } else {
        // The decay starts counting only after the attack, so the level is exactly 1 where the
        // ramp ends.
        level = static_cast<float>(decay);
        decay *= decayStep;
      }
      level *= Swell(static_cast<double>(i) / kSampleRate, 0.0, 0.003, tone.length);
    }
    out.Add(first + i, sum * level * tone.gain);
  }
}

void AddNoiseBed(Buffer& out, Noise& noise, float gain, float centre, float q, int wobble) {
  Resonator band(centre, q);
  LowPass dark(centre);  // the band's high side falls off twice as fast
  const int count = out.size();
  const int rounds = out.loop ? 2 : 1;
  // The first round of a loop only warms the filter up with the noise the loop ends on.
  std::vector<float> source(static_cast<size_t>(count));
  // Drawn up front so both rounds of a loop filter the same noise; fresh noise in the second would
  // leave the filter state mismatched at the seam.
  for (float& x : source) x = noise.Next();
  for (int round = 0; round < rounds; ++round) {
    const bool keep = round == rounds - 1;
    for (int i = 0; i < count; ++i) {
      const float x = dark.Step(band.Step(source[static_cast<size_t>(i)]));
      if (!keep) continue;
      const double cycles = static_cast<double>(wobble) * i / count;
      // Moves between 0.2 and 1, so the bed never falls silent.
      const float swell = 0.6f + 0.4f * Sine(cycles);
      out.samples[static_cast<size_t>(i)] += x * swell * gain;
    }
  }
}

void AddEcho(Buffer& out, double delay, float feedback, int repeats) {
  // Repeats are taken from this copy; reading the buffer while adding to it would echo the echoes.
  // A feedback of 0.3 gives levels 0.3, 0.09 and 0.027.
  const std::vector<float> dry = out.samples;
  const int64_t step = SampleAt(delay);
  float level = 1.0f;
  for (int r = 1; r <= repeats; ++r) {
    level *= feedback;
    for (size_t i = 0; i < dry.size(); ++i) out.Add(static_cast<int64_t>(i) + step * r, dry[i] * level);
  }
}

void NormalisePeak(Buffer& out, float peak) {
  float loudest = 0.0f;
  for (float x : out.samples) loudest = std::max(loudest, std::fabs(x));
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& x : out.samples) x *= scale;
}

void SoftenEdges(Buffer& out) {
  // Half the size caps the fade so the two ramps never overlap: 100 samples get 50 at each end,
  // not 240.
  const int fade = std::min(out.size() / 2, kSampleRate / 200);  // 5 ms
  for (int i = 0; i < fade; ++i) {
    const float level = static_cast<float>(i) / fade;
    out.samples[static_cast<size_t>(i)] *= level;
    out.samples[static_cast<size_t>(out.size() - 1 - i)] *= level;
  }
}

}  // namespace app::synth
