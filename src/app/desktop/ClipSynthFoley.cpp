// Things touched, hit and moved: steps, doors, locks, switches, glass, cloth,
// the knife, furniture. Most are a few short noise bursts in the band of the
// material, over a low thump where something heavy lands.
#include <algorithm>

#include "app/desktop/ClipSynthRecipes.h"

namespace app::recipes {

using synth::Burst;
using synth::Tone;

namespace {

/// A short hard tick: a latch, a switch, a key in a lock.
void AddClick(Buffer& out, Noise& noise, double at, float gain, float centre) {
  synth::AddBurst(out, noise, {at, 0.02, gain, 0.0005, 0.004, centre, 3.0f});
  synth::AddTone(out, {at, 0.03, gain * 0.3f, centre * 0.7f, centre * 0.68f, 0.0005, 0.006});
}

/// Something heavy landing: a falling low sine.
void AddThump(Buffer& out, double at, float gain, float pitch, double decay = 0.06) {
  synth::AddTone(out, {at, decay * 5.0, gain, pitch * 1.6f, pitch, 0.002, decay});
}

/// A hinge: a rough, slowly rising buzz (the fast vibrato is the stick and slip).
void AddCreak(Buffer& out, Noise& noise, double at, double length, float gain) {
  Tone creak{at, length, gain, noise.Range(160.0f, 220.0f), noise.Range(240.0f, 330.0f), length * 0.3, length * 0.5};
  creak.partials = 14;
  creak.rolloff = 1.3f;
  creak.vibratoDepth = 0.07f;
  creak.vibratoRate = noise.Range(18.0f, 28.0f);
  synth::AddTone(out, creak);
}

struct SurfaceSound {
  Surface surface;
  float centre, q;  // the band of the hit, Hz
  double decay;     // how long it rings, s
  float thump;      // low body, Hz (0: none)
  float thumpGain;
  int grit;  // small crunches after the hit
};
constexpr SurfaceSound kSurfaces[] = {
    {Surface::Tile, 2600.0f, 1.6f, 0.015, 120.0f, 0.35f, 0},
    {Surface::Wood, 700.0f, 2.0f, 0.03, 160.0f, 0.6f, 0},
    {Surface::Concrete, 1500.0f, 0.8f, 0.02, 90.0f, 0.4f, 4},
    {Surface::Glass, 4200.0f, 3.0f, 0.01, 110.0f, 0.2f, 12},
    {Surface::Carpet, 420.0f, 0.7f, 0.05, 80.0f, 0.2f, 0},
    {Surface::Metal, 3100.0f, 9.0f, 0.08, 200.0f, 0.3f, 0},
};

const SurfaceSound& SoundOf(Surface surface) {
  for (const SurfaceSound& sound : kSurfaces) {
    if (sound.surface == surface) return sound;
  }
  return kSurfaces[0];
}

}  // namespace

void Footstep(Buffer& out, Noise& noise, Surface surface) {
  const SurfaceSound& s = SoundOf(surface);
  const double length = out.seconds();
  // Heel, then the ball of the foot a little softer.
  const double steps[] = {0.005, std::min(0.06, length * 0.3)};
  const float gains[] = {1.0f, 0.55f};
  for (int i = 0; i < 2; ++i) {
    const double attack = surface == Surface::Carpet ? 0.01 : 0.001;
    synth::AddBurst(out, noise, {steps[i], s.decay * 8.0, gains[i], attack, s.decay, s.centre * noise.Range(0.9f, 1.1f), s.q});
    AddThump(out, steps[i], s.thumpGain * gains[i], s.thump * noise.Range(0.95f, 1.05f), 0.03);
  }
  for (int g = 0; g < s.grit; ++g) {
    const double at = noise.Range(0.01f, static_cast<float>(length * 0.6));
    synth::AddBurst(out, noise, {at, 0.02, noise.Range(0.1f, 0.4f), 0.0005, 0.003, noise.Range(3000.0f, 8000.0f), 4.0f});
  }
}

void DoorOpen(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  AddClick(out, noise, 0.01, 0.8f, 2800.0f);
  AddCreak(out, noise, 0.08, length * 0.8, 0.25f);
}

void DoorClose(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  AddCreak(out, noise, 0.0, length * 0.55, 0.15f);
  const double shut = length * 0.6;
  AddThump(out, shut, 0.9f, 85.0f, 0.07);
  synth::AddBurst(out, noise, {shut, 0.2, 0.5f, 0.001, 0.03, 900.0f, 1.0f});
  AddClick(out, noise, shut + 0.03, 0.6f, 3000.0f);
}

void DoorSlam(Buffer& out, Noise& noise) {
  AddThump(out, 0.01, 1.0f, 70.0f, 0.12);
  synth::AddBurst(out, noise, {0.01, 0.5, 0.9f, 0.001, 0.08, 800.0f, 0.5f});
  // The frame and the handle rattle after the hit.
  for (int i = 0; i < 4; ++i) AddClick(out, noise, 0.08 + i * noise.Range(0.04f, 0.07f), 0.4f / (i + 1), 2500.0f);
  synth::AddEcho(out, 0.09, 0.3f, 3);
}

void DoorKnock(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  double at = 0.02;
  while (at < length - 0.15) {
    const float force = noise.Range(0.6f, 1.0f);
    AddThump(out, at, force, noise.Range(95.0f, 125.0f), 0.05);
    synth::AddBurst(out, noise, {at, 0.15, force * 0.6f, 0.001, 0.03, 500.0f, 1.0f});
    at += noise.Range(0.18f, 0.45f);
  }
}

void Creak(Buffer& out, Noise& noise) { AddCreak(out, noise, 0.0, out.seconds(), 0.3f); }

void LockRattle(Buffer& out, Noise& noise) {
  const double end = std::max(0.1, out.seconds() * 0.75);
  AddThump(out, 0.01, 0.4f, 150.0f, 0.03);
  for (double at = 0.01; at < end; at += noise.Range(0.03f, 0.07f)) {
    AddClick(out, noise, at, noise.Range(0.4f, 0.9f), noise.Range(2200.0f, 4500.0f));
  }
}

void Unlock(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  synth::AddBurst(out, noise, {0.0, std::min(0.2, length * 0.3), 0.15f, 0.02, 0.08, 3200.0f, 2.0f});  // the key going in
  AddClick(out, noise, length * 0.35, 0.6f, 2600.0f);
  AddClick(out, noise, length * 0.55, 0.9f, 2000.0f);
  AddThump(out, length * 0.55, 0.4f, 180.0f, 0.03);  // the bolt
}

void Switch(Buffer& out, Noise& noise) {
  AddClick(out, noise, 0.005, 1.0f, 3500.0f);
  if (out.seconds() > 0.12) AddClick(out, noise, 0.08, 0.3f, 2500.0f);
}

void Clunk(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  AddThump(out, 0.01, 1.0f, 80.0f, 0.08);
  synth::AddBurst(out, noise, {0.01, 0.3, 0.7f, 0.001, 0.04, 1200.0f, 1.0f});
  AddClick(out, noise, 0.012, 0.8f, 2000.0f);
  // The mains hum of the building dying away.
  Tone hum{0.0, length, 0.25f, 100.0f, 35.0f, 0.005, length / 3.0};
  hum.partials = 8;
  hum.rolloff = 1.5f;
  synth::AddTone(out, hum);
}

void GlassBreak(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  synth::AddBurst(out, noise, {0.005, 0.4, 1.0f, 0.0005, 0.05, 3000.0f, 0.7f});
  for (int i = 0; i < 25; ++i) {
    const double at = 0.01 + length * 0.6 * noise.Range(0.0f, 1.0f) * noise.Range(0.0f, 1.0f);  // most early
    synth::AddBurst(out, noise, {at, 0.08, noise.Range(0.2f, 0.6f), 0.0005, noise.Range(0.01f, 0.04f),
                                 noise.Range(3000.0f, 9000.0f), noise.Range(4.0f, 10.0f)});
    if (i % 3 == 0) {
      const float ring = noise.Range(2500.0f, 7000.0f);
      synth::AddTone(out, {at, 0.5, 0.08f, ring, ring, 0.0005, 0.1});
    }
  }
}

void Cloth(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  const int swishes = std::max(1, static_cast<int>(length * 3.0));
  for (int i = 0; i < swishes; ++i) {
    const double at = length * i / swishes + noise.Range(0.0f, 0.05f);
    synth::AddBurst(out, noise, {at, 0.35, noise.Range(0.5f, 1.0f), 0.08, 0.1, noise.Range(1800.0f, 3500.0f), 0.6f});
  }
}

void Slice(Buffer& out, Noise& noise) {
  synth::AddBurst(out, noise, {0.0, 0.3, 0.8f, 0.08, 0.05, 2500.0f, 1.0f});  // the swing
  for (float ring : {3800.0f, 5200.0f}) synth::AddTone(out, {0.08, 0.4, 0.2f, ring, ring * 0.99f, 0.001, 0.15});
}

void Stab(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  synth::AddBurst(out, noise, {0.0, 0.12, 0.5f, 0.04, 0.03, 2000.0f, 1.0f});
  AddThump(out, 0.06, 1.0f, 90.0f, 0.06);
  synth::AddBurst(out, noise, {0.06, 0.3, 0.8f, 0.002, 0.06, 350.0f, 1.5f});
  for (double at = 0.1; at < std::min(length * 0.6, 0.6); at += noise.Range(0.05f, 0.1f)) {
    synth::AddBurst(out, noise, {at, 0.1, 0.4f, 0.005, 0.03, noise.Range(600.0f, 1200.0f), 4.0f});  // wet
  }
  // A long one is someone being hurt: ragged breaths after the blow.
  for (double at = 0.8; at < length - 0.4; at += 0.8) {
    synth::AddBurst(out, noise, {at, 0.6, 0.3f, 0.2, 0.3, 900.0f, 0.8f});
  }
}

void Impact(Buffer& out, Noise& noise) {
  AddThump(out, 0.005, 1.0f, 100.0f, 0.07);
  synth::AddBurst(out, noise, {0.005, 0.2, 0.6f, 0.001, 0.03, 900.0f, 1.5f});
  for (float body : {190.0f, 430.0f, 910.0f}) synth::AddTone(out, {0.005, 0.5, 0.2f, body, body, 0.001, 0.08});
  AddThump(out, 0.18, 0.35f, 110.0f, 0.04);  // a bounce
}

void Scrape(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  // Friction is stick and slip: many tiny grabs, louder in the middle of the push.
  for (double at = 0.0; at < length; at += noise.Range(0.012f, 0.03f)) {
    const float push = synth::Swell(at, length * 0.2, length * 0.4, length);
    synth::AddBurst(out, noise, {at, 0.04, push * noise.Range(0.4f, 1.0f), 0.001, 0.01, noise.Range(600.0f, 900.0f), 2.0f});
  }
}

void Gunshot(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  // The crack is over in a few milliseconds; the blast under it and the halls' answer carry it.
  // It starts just after the softened first milliseconds of every one-shot.
  const double at = 0.006;
  synth::AddBurst(out, noise, {at, 0.03, 1.0f, 0.0002, 0.006, 4500.0f, 0.6f});
  synth::AddBurst(out, noise, {at + 0.001, 0.25, 0.9f, 0.0005, 0.05, 900.0f, 0.5f});
  AddThump(out, at + 0.002, 1.0f, 70.0f, 0.09);
  AddClick(out, noise, at + 0.05, 0.25f, 3000.0f);  // the slide going back
  if (length > 0.3) synth::AddEcho(out, std::min(0.12, length / 6.0), 0.35f, 3);
}

void Reload(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  // The magazine out, the new one in, the slide racked and let go.
  AddClick(out, noise, length * 0.05, 0.6f, 2400.0f);
  synth::AddBurst(out, noise, {length * 0.1, 0.08, 0.25f, 0.002, 0.02, 1500.0f, 2.0f});
  AddClick(out, noise, length * 0.45, 1.0f, 1800.0f);
  AddThump(out, length * 0.45, 0.4f, 160.0f, 0.03);
  synth::AddBurst(out, noise, {length * 0.7, 0.1, 0.35f, 0.01, 0.03, 2200.0f, 2.5f});
  AddClick(out, noise, length * 0.82, 0.9f, 2800.0f);
}

void Drink(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  AddClick(out, noise, 0.03, 0.7f, 2200.0f);  // the cap
  for (double at = 0.3; at < length - 0.25; at += noise.Range(0.3f, 0.4f)) {
    synth::AddBurst(out, noise, {at, 0.12, 0.8f, 0.005, 0.05, 350.0f, 6.0f});
    synth::AddTone(out, {at + 0.02, 0.06, 0.3f, 300.0f, 500.0f, 0.002, 0.03});  // a bubble
  }
  synth::AddBurst(out, noise, {std::max(0.0, length - 0.3), 0.3, 0.3f, 0.05, 0.1, 1200.0f, 0.7f});  // the breath after
}

void Fallback(Buffer& out, Noise& noise) {
  const double length = out.seconds();
  synth::AddBurst(out, noise, {0.0, length, 1.0f, 0.01, std::min(0.2, length / 3.0), 800.0f, 0.7f});
}

}  // namespace app::recipes
