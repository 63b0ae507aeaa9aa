// The music and what lies under it: the low drone of the school at night, the
// heartbeat of danger, the chase (a loop the music director speeds up through
// the voice's pitch), the menu's music box and the stings that mark a scare. Loops are built on a
// grid that divides their length, and what rings past the end wraps round to
// the start, so they repeat without a seam.
#include <algorithm>
#include <cmath>

#include "app/desktop/ClipSynthRecipes.h"

namespace app::recipes {

using synth::Burst;
using synth::Tone;

namespace {

/// The frequency nearest `hz` that makes whole cycles over `seconds`.
float WholeCycles(float hz, double seconds) {
  return static_cast<float>(std::max(1.0, std::round(hz * seconds)) / seconds);
}

/// Splits `seconds` into the whole number of `step`-long parts nearest to it.
double GridStep(double seconds, double step) { return seconds / std::max(1.0, std::round(seconds / step)); }

float Semitones(float hz, float steps) { return hz * std::pow(2.0f, steps / 12.0f); }

void AddKick(Buffer& out, Noise& noise, double at, float gain) {
  synth::AddTone(out, {at, 0.3, gain, 120.0f, 45.0f, 0.002, 0.08});
  synth::AddBurst(out, noise, {at, 0.05, gain * 0.3f, 0.0005, 0.01, 1500.0f, 0.7f});
}

/// Three close strings at once: what makes a sting sound wrong.
void AddCluster(Buffer& out, double at, double length, float root, float gain, double attack, double decay, float rise) {
  for (float steps : {0.0f, 1.0f, 6.0f}) {
    Tone t{at, length, gain, Semitones(root, steps), Semitones(root * rise, steps), attack, decay, 8, 1.1f, 0.006f, 6.0f};
    synth::AddTone(out, t);
  }
}

}  // namespace

void Heartbeat(Buffer& out, Noise& noise) {
  const double beat = GridStep(out.seconds(), 60.0 / 80.0);  // about 80 a minute
  for (double at = 0.0; at < out.seconds() - 1e-6; at += beat) {
    for (auto [offset, strength] : {std::pair{0.0, 1.0f}, std::pair{0.16, 0.7f}}) {  // lub, dub
      synth::AddTone(out, {at + offset, 0.35, strength, 62.0f, 42.0f, 0.004, 0.05, 2, 2.0f});
      synth::AddBurst(out, noise, {at + offset, 0.1, strength * 0.3f, 0.002, 0.03, 90.0f, 1.0f});
    }
  }
}

void Drone(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  // A low hum, a second one a hair away so the two beat slowly, a tritone above.
  const float root = WholeCycles(55.0f, length);
  const float beating = root + WholeCycles(0.3f, length);
  const float tritone = WholeCycles(77.8f, length);
  Tone bed{0.0, length, 0.5f, root, root, 0.0, 1.0, 3, 1.5f};
  bed.held = true;
  synth::AddTone(out, bed);
  bed.gain = 0.35f;
  bed.from = bed.to = beating;
  synth::AddTone(out, bed);
  bed.gain = 0.12f;
  bed.partials = 2;
  bed.from = bed.to = tritone;
  synth::AddTone(out, bed);
  synth::AddNoiseBed(out, noise, 2.5f, 180.0f, 0.7f, std::max(1, static_cast<int>(std::lround(length / 7.0))));
}

void Music(Buffer& out, Noise& noise) {
  const double bar = GridStep(out.seconds(), 1.6);  // four beats at 150 a minute
  const double eighth = bar / 8.0;
  const float root = 73.4f;  // D
  constexpr float kBass[] = {0, 0, 12, 0, 1, 0, 12, 1};
  constexpr float kChords[] = {0, 0, 3, 1};
  const int bars = static_cast<int>(std::lround(out.seconds() / bar));
  for (int b = 0; b < bars; ++b) {
    const double start = b * bar;
    const float chord = Semitones(root, kChords[b % 4]);
    for (int e = 0; e < 8; ++e) {
      const double at = start + e * eighth;
      const float note = Semitones(chord, kBass[e]);
      synth::AddTone(out, {at, eighth * 0.9, 0.35f, note, note, 0.004, 0.12, 10, 1.0f});
      synth::AddBurst(out, noise, {at, 0.03, e % 2 ? 0.08f : 0.15f, 0.0005, 0.01, 8000.0f, 2.0f});  // the hat
    }
    AddKick(out, noise, start, 1.0f);
    AddKick(out, noise, start + 4 * eighth, 0.8f);
    if (b % 2 == 0) {  // high strings, a semitone rubbing against the key
      for (float steps : {24.0f, 25.0f}) {
        const float high = Semitones(chord, steps);
        synth::AddTone(out, {start, bar * 2.0, 0.07f, high, high, 0.3, bar * 1.5, 6, 1.2f, 0.004f, 5.0f});
      }
    }
    if (b % 4 == 3) synth::AddBurst(out, noise, {start + 6 * eighth, bar * 0.3, 0.3f, bar * 0.25, 0.02, 3000.0f, 0.5f});
  }
}

void Lullaby(Buffer& out, Noise& noise) {
  const double bar = GridStep(out.seconds(), 2.5);  // three beats at 72 a minute
  const double beat = bar / 3.0;
  constexpr float kA4 = 440.0f;
  constexpr float kRest = 99.0f;
  // A music box's tune in A minor, a note a beat (semitones from A4), over eight bars.
  constexpr float kTune[8][3] = {{7, 3, 0}, {2, 3, 5}, {7, 7, 5}, {3, 2, kRest},
                                 {0, 3, 7}, {8, 7, 5}, {3, 2, -1}, {0, kRest, kRest}};
  // The low note under each bar: A, E, A, E, A, D, E, A.
  constexpr float kRoots[8] = {-24, -29, -24, -29, -24, -19, -29, -24};
  // The second time round the tune leans on the tritone where it should resolve.
  constexpr float kWrongNote = 6.0f;
  const int bars = static_cast<int>(std::lround(out.seconds() / bar));
  for (int b = 0; b < bars; ++b) {
    const int phrase = b % 8;
    const bool secondTime = (b / 8) % 2 == 1;
    const double start = b * bar;
    const float root = Semitones(kA4, kRoots[phrase]);
    synth::AddTone(out, {start, bar * 1.5, 0.3f, root, root, 0.004, bar * 0.6, 4, 1.8f});
    for (int n = 0; n < 3; ++n) {
      float note = kTune[phrase][n];
      if (note == kRest) continue;
      if (secondTime && phrase == 6 && n == 1) note = kWrongNote;
      const float hz = Semitones(kA4, note);
      const double at = start + n * beat;
      // The comb's tine: a bright strike that rings down, and its high glint. The
      // spring running down bends every note a little.
      synth::AddTone(out, {at, beat * 4.0, 0.5f, hz, hz * 0.997f, 0.002, beat * 1.2, 3, 2.2f, 0.003f, 0.6f});
      synth::AddTone(out, {at, beat, 0.12f, hz * 4.0f, hz * 4.0f, 0.001, beat * 0.2});
    }
  }
  // Tape hiss breathing under it, and the empty room answering.
  synth::AddNoiseBed(out, noise, 0.05f, 3000.0f, 0.5f, std::max(1, static_cast<int>(std::lround(out.seconds() / 10.0))));
  synth::AddEcho(out, beat * 0.75, 0.3f, 3);
}

void Sting(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  AddKick(out, noise, 0.0, 1.0f);
  synth::AddBurst(out, noise, {0.0, 0.6, 0.8f, 0.001, 0.12, 2500.0f, 0.4f});
  AddCluster(out, 0.0, length, noise.Range(580.0f, 640.0f), 0.25f, 0.01, length * 0.35, 1.0f);
}

void Dread(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  // Swells up and rises in pitch, then stops short.
  AddCluster(out, 0.0, length, noise.Range(190.0f, 220.0f), 0.2f, length * 0.75, 1e9, 1.5f);
  synth::AddBurst(out, noise, {0.0, length, 0.5f, length * 0.75, 0.2, 1200.0f, 0.4f});
}

}  // namespace app::recipes
