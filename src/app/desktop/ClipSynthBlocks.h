#pragma once
// The few pieces every made sound is built from: a sample buffer that may wrap
// round (a loop), a seeded noise source, one-pole and resonant filters,
// envelopes, and adders for noise bursts and tones with a pitch glide. Times
// are seconds, frequencies Hz, gains linear (1 is full scale).
#include <cstdint>
#include <string_view>
#include <vector>

namespace app::synth {

inline constexpr int kSampleRate = 48000;

/// Mono samples of a clip being made. A looping buffer wraps what is added past
/// its end round to its start, so a loop made of events has no seam.
struct Buffer {
  std::vector<float> samples;
  bool loop = false;

  Buffer(int sampleCount, bool looping);
  int size() const { return static_cast<int>(samples.size()); }
  double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
  /// Adds `value` at sample `index`: wrapped in a loop, dropped past either end otherwise.
  void Add(int64_t index, float value);
};

/// A small deterministic generator (xorshift64*): the same seed, the same sound.
class Noise {
 public:
  explicit Noise(uint64_t seed);
  /// White noise, -1..1.
  float Next();
  /// Uniform in [low, high).
  float Range(float low, float high);

 private:
  uint64_t state_;
};

/// FNV-1a of `text`: where a clip's seed and its cache file name come from.
uint64_t HashOf(std::string_view text, uint64_t start = 14695981039346656037ull);

/// Lets through what is below `cutoff` Hz (one pole, 6 dB per octave).
class LowPass {
 public:
  explicit LowPass(float cutoff);
  float Step(float x);

 private:
  float a_ = 0.0f;
  float y_ = 0.0f;
};

/// A two-pole band pass ringing at `centre` Hz; a higher `q` rings longer and
/// narrower. Unity gain at the centre.
class Resonator {
 public:
  Resonator(float centre, float q);
  float Step(float x);

 private:
  float b0_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

/// A fast sine (table with linear steps); `phase` in turns.
float Sine(double phase);
/// The same for a fixed-point phase: 2^32 is one turn.
float SineOfTurn(uint32_t phase);

/// Rises over `attack`, then falls exponentially with time constant `decay` (0 before the start).
float Envelope(double t, double attack, double decay);
/// Rises over `attack`, holds, and falls over `release` to 0 at `length`.
float Swell(double t, double attack, double release, double length);

struct Burst {
  double start = 0.0;
  double length = 0.1;  // the burst is cut here
  float gain = 0.5f;
  double attack = 0.001;
  double decay = 0.03;
  float centre = 1000.0f;  // band of the noise, Hz
  float q = 1.0f;
};
/// Noise through a resonator under an envelope: hits, clicks, crunches, breaths.
void AddBurst(Buffer& out, Noise& noise, const Burst& burst);

struct Tone {
  double start = 0.0;
  double length = 0.5;
  float gain = 0.3f;
  float from = 220.0f;  // pitch at the start, Hz
  float to = 220.0f;    // pitch at the end (an exponential glide)
  double attack = 0.005;
  double decay = 1e9;  // envelope time constant; a very long one holds
  /// Harmonics 1..partials at 1/k^rolloff: 1 partial is a sine, a rolloff of 1 a saw.
  int partials = 1;
  float rolloff = 1.0f;
  float vibratoDepth = 0.0f;  // fraction of the pitch
  float vibratoRate = 5.0f;   // Hz
  /// A loop's bed: no envelope at all, so it meets itself at the seam.
  bool held = false;
};
/// A pitched sound; partials above 18 kHz are left out so nothing folds back.
void AddTone(Buffer& out, const Tone& tone);

/// A whole-buffer bed of band-passed noise under a slow swell of `wobble` cycles
/// (whole cycles, so a loop meets itself). A looping buffer's filter runs round
/// twice so the bed starts where it ends.
void AddNoiseBed(Buffer& out, Noise& noise, float gain, float centre, float q, int wobble);

/// Adds the buffer to itself `delay` seconds later, `repeats` times, each at `feedback` of the last.
void AddEcho(Buffer& out, double delay, float feedback, int repeats);

/// Scales the buffer so its loudest sample is `peak` (a silent buffer stays silent).
void NormalisePeak(Buffer& out, float peak);
/// A few milliseconds of fade at both ends of a one-shot so it neither starts nor ends on a click.
void SoftenEdges(Buffer& out);

}  // namespace app::synth
