// Her voice without words: a soft voiced murmur in the rhythm of speech. A
// syllable is a breath of consonant and a vowel: a buzzing source (the vocal
// folds) through three resonances (the mouth's formants). Lines keep their
// clip's length, so the lip sync and the subtitles keep their timing.
#include <algorithm>
#include <cmath>

#include "app/desktop/ClipSynthRecipes.h"

namespace app::recipes {

namespace {

struct Vowel {
  float f1, f2, f3;  // formants, Hz
};
// A woman's a, e, i, o, u.
constexpr Vowel kVowels[] = {{850, 1600, 2800}, {600, 2300, 3000}, {350, 2700, 3300}, {500, 900, 2800}, {380, 950, 2700}};
constexpr int kVowelCount = static_cast<int>(std::size(kVowels));
// Her speaking pitch, Hz.
constexpr float kSpeakingPitch = 235.0f;

struct Syllable {
  double at = 0.0;
  double length = 0.2;
  float pitchFrom = kSpeakingPitch;
  float pitchTo = kSpeakingPitch;
  int vowel = 0;
  float gain = 1.0f;
  float voicing = 1.0f;     // 0 a whisper, 1 fully voiced
  double consonant = 0.03;  // the breath before the vowel, s (0: none)
  float vibrato = 0.0f;     // fraction of the pitch, at 5.5 Hz
};

void AddSyllable(Buffer& out, Noise& noise, const Syllable& s) {
  const Vowel& v = kVowels[static_cast<size_t>(std::clamp(s.vowel, 0, kVowelCount - 1))];
  synth::Resonator f1(v.f1, 6.0f), f2(v.f2, 8.0f), f3(v.f3, 10.0f);
  synth::Resonator hiss(noise.Range(2500.0f, 6000.0f), 1.5f);
  synth::LowPass soft(3500.0f);
  const int64_t first = std::llround(s.at * synth::kSampleRate);
  const int64_t count = std::llround(s.length * synth::kSampleRate);
  const double glideStep = std::exp(std::log(static_cast<double>(s.pitchTo) / s.pitchFrom) / static_cast<double>(count));
  double pitch = s.pitchFrom;
  double phase = 0.0;
  for (int64_t i = 0; i < count; ++i, pitch *= glideStep) {
    const double t = static_cast<double>(i) / synth::kSampleRate;
    const double vibrato = s.vibrato > 0.0f ? 1.0 + s.vibrato * synth::Sine(5.5 * t) : 1.0;
    phase += pitch * vibrato / synth::kSampleRate;
    const float buzz = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
    const float breath = noise.Next();
    const float source = soft.Step(buzz * s.voicing + breath * (1.0f - s.voicing * 0.85f));
    float vowel = f1.Step(source) + 0.6f * f2.Step(source) + 0.25f * f3.Step(source);
    vowel *= synth::Swell(t - s.consonant, 0.03, 0.06, s.length - s.consonant);
    const float consonant = s.consonant > 0.0 ? hiss.Step(breath) * synth::Swell(t, 0.005, 0.015, s.consonant) * 0.5f : 0.0f;
    out.Add(first + i, (vowel + consonant) * s.gain);
  }
}

/// Syllables of speech from `start` to `end`: phrases of a few syllables with a
/// breath between, the pitch sinking through each phrase.
void Speak(Buffer& out, Noise& noise, double start, double end, float pitch, float voicing) {
  double at = start;
  while (at < end - 0.12) {
    const int phrase = 2 + static_cast<int>(noise.Range(0.0f, 5.0f));
    float tone = pitch * noise.Range(1.0f, 1.15f);
    for (int i = 0; i < phrase && at < end - 0.12; ++i) {
      Syllable s;
      s.at = at;
      s.length = std::min(static_cast<double>(noise.Range(0.15f, 0.26f)), end - at);
      s.pitchFrom = tone;
      s.pitchTo = tone * noise.Range(0.9f, 1.08f);
      s.vowel = static_cast<int>(noise.Range(0.0f, static_cast<float>(kVowelCount) - 0.01f));
      s.gain = noise.Range(0.7f, 1.0f);
      s.voicing = voicing;
      s.consonant = noise.Range(0.0f, 1.0f) < 0.7f ? noise.Range(0.015f, 0.045f) : 0.0;
      AddSyllable(out, noise, s);
      at += s.length + noise.Range(0.0f, 0.03f);
      tone = s.pitchTo * 0.98f;
    }
    at += noise.Range(0.1f, 0.22f);
  }
}

}  // namespace

void Voice(Buffer& out, Noise& noise) { Speak(out, noise, 0.08, out.seconds() - 0.1, kSpeakingPitch, 0.8f); }

void Whisper(Buffer& out, Noise& noise) { Speak(out, noise, 0.1, out.seconds() - 0.1, kSpeakingPitch, 0.0f); }

void Hum(Buffer& out, Noise& noise) {
  // A slow tune in a minor key, the mouth closed (a dark "u").
  constexpr float kScale[] = {1.0f, 1.122f, 1.189f, 1.335f, 1.498f, 1.587f};
  const double length = out.seconds();
  double at = 0.1;
  float note = kSpeakingPitch;
  while (at < length - 0.3) {
    const float next = kSpeakingPitch * kScale[static_cast<size_t>(noise.Range(0.0f, 5.99f))];
    Syllable s;
    s.at = at;
    s.length = std::min(static_cast<double>(noise.Range(0.4f, 0.8f)), length - 0.1 - at);
    s.pitchFrom = note;
    s.pitchTo = next;
    s.vowel = 4;
    s.consonant = 0.0;
    s.vibrato = 0.01f;
    AddSyllable(out, noise, s);
    at += s.length * 0.9;  // legato: the next note starts before this one ends
    note = next;
  }
}

void Laugh(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  const double end = length - 0.15;
  // "Ha ha ha", falling in pitch and in strength.
  for (double at = 0.05; at < end - 0.1; at += noise.Range(0.15f, 0.22f)) {
    const float falling = static_cast<float>(1.0 - 0.3 * at / end);
    Syllable s;
    s.at = at;
    s.length = 0.13;
    s.pitchFrom = 330.0f * falling;
    s.pitchTo = 300.0f * falling;
    s.gain = falling;
    s.voicing = 0.6f;
    s.consonant = 0.035;
    AddSyllable(out, noise, s);
  }
}

void Gasp(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  Syllable in;  // the sharp breath in
  in.length = std::min(0.25, length * 0.3);
  in.vowel = 3;
  in.voicing = 0.0f;
  in.consonant = 0.0;
  AddSyllable(out, noise, in);
  Syllable cry;  // the voice catching on it
  cry.at = in.length * 0.8;
  cry.length = std::min(0.18, length * 0.3);
  cry.pitchFrom = 380.0f;
  cry.pitchTo = 460.0f;
  cry.consonant = 0.0;
  AddSyllable(out, noise, cry);
  synth::AddBurst(out, noise, {cry.at + cry.length, length * 0.4, 0.25f, 0.05, 0.15, 1100.0f, 0.8f});  // breath out
}

void Scream(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  Syllable s;
  s.at = 0.02;
  s.length = std::min(1.4, length * 0.45);
  s.pitchFrom = 650.0f;
  s.pitchTo = 820.0f;
  s.voicing = 0.7f;
  s.consonant = 0.0;
  s.vibrato = 0.03f;
  AddSyllable(out, noise, s);
  // The corridors answer.
  synth::AddEcho(out, 0.23, 0.45f, 5);
}

}  // namespace app::recipes
