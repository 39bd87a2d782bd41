/*
 * Makes the sounds in code from short recipes. A table maps each effect name to a function that
 * places notes, sweeps and noise in a Buffer, may add echo or reverb, and returns a clip through
 * finish. The music is composed separately from chord and melody tables, because it has to loop.
 * renderSound chooses between the two by name, and source bundles names, renderer and cache key
 * for the SoundBank that install sets up.
 */
#include "foundation/sound/SoundLibrary.h"

#include <functional>
#include <map>

#include "engine/audio/Synth.h"
#include "engine/core/Runtime.h"
#include "engine/files/BakeCache.h"

using namespace engine;

namespace sound_library {
namespace {

using synth::Buffer;
using synth::Envelope;
using synth::midiHz;
using synth::Note;
using synth::Wave;

// ---- small building blocks ---------------------------------------------------

Note tone(float start, float dur, float midi, Wave w, float gain, Envelope env = {}) {
  // Pitch is a MIDI note number, where 12 steps make an octave: 84 sounds at twice the frequency
  // of 72.
  Note n;
  n.start = start;
  n.duration = dur;
  n.freq = midiHz(midi);
  n.wave = w;
  n.gain = gain;
  n.env = env;
  return n;
}

// Unlike tone, this takes both pitches in Hz, so a recipe that thinks in note numbers converts
// them with midiHz first.
Note sweep(float start, float dur, float fromHz, float toHz, Wave w, float gain, Envelope env = {}) {
  Note n;
  n.start = start;
  n.duration = dur;
  n.freq = fromHz;
  n.freqEnd = toHz;
  n.wave = w;
  n.gain = gain;
  n.env = env;
  return n;
}

// The closing cutoff comes last, after the seed, and is easily confused with it: explosion passes
// 2500 as the starting cutoff and 200 as the final one. There is no default envelope here, unlike
// in tone and sweep.
Note noise(float start, float dur, float rateHz, float lowpassHz, float gain, Envelope env, unsigned seed,
           float lowpassEndHz = 0) {
  Note n;
  n.start = start;
  n.duration = dur;
  n.freq = rateHz;
  n.wave = Wave::Noise;
  n.gain = gain;
  n.env = env;
  n.lowpassHz = lowpassHz;
  n.lowpassEndHz = lowpassEndHz;
  n.seed = seed;
  return n;
}

// The four values are attack, decay, sustain level and release. A sustain of 0 makes kPluck die
// away even while the note is held, whereas kSoft stays at 0.7 until release.
const Envelope kPluck{0.003f, 0.12f, 0.0f, 0.05f};
const Envelope kBlip{0.002f, 0.03f, 0.5f, 0.03f};
const Envelope kSoft{0.02f, 0.1f, 0.7f, 0.15f};
const Envelope kHit{0.001f, 0.15f, 0.2f, 0.25f};

// step spaces the note starts and hold sets their length, so notes overlap when hold is longer.
// With step 0.07 and the default hold of 0.12, four notes start at 0, 0.07, 0.14 and 0.21 s, each
// beginning before the previous one ends.
void arpeggio(Buffer& b, float start, float step, std::initializer_list<float> midis, Wave w, float gain,
              float hold = 0.12f) {
  float t = start;
  for (float m : midis) {
    b.add(tone(t, hold, m, w, gain, Envelope{0.004f, 0.06f, 0.5f, 0.12f}));
    t += step;
  }
}

void explosion(Buffer& b, float start, float seconds, unsigned seed) {
  b.add(noise(start, 0.05f, 9000, 2500, 0.9f, Envelope{0.001f, 0.05f, 0.6f, seconds}, seed, 200));
  b.add(sweep(start, 0.08f, 110, 35, Wave::Sine, 0.9f, Envelope{0.002f, 0.05f, 0.7f, seconds * 0.8f}));
}

// A 50 ms upward or downward glide with a fast, shallow vibrato that makes it flutter like a bird
// call.
void chirp(Buffer& b, float start, float fromHz, float toHz, float gain) {
  Note n = sweep(start, 0.05f, fromHz, toHz, Wave::Sine, gain, Envelope{0.003f, 0.02f, 0.8f, 0.04f});
  n.vibratoHz = 30;
  n.vibratoDepth = 0.5f;
  b.add(n);
}

AudioClip finish(Buffer& b, const char* name, float peak = 0.85f) {
  b.normalize(peak);
  b.fadeOut(0.01f);
  return b.toClip(name);
}

// ---- the effects -------------------------------------------------------------

using Maker = std::function<AudioClip()>;

// Built once, on first use, and holds only functions: no audio is rendered until one of them is
// called. std::less<> lets find take a string_view without building a string.
const std::map<std::string, Maker, std::less<>>& makers() {
  static const std::map<std::string, Maker, std::less<>> m = {
      {"Shoot",
       [] {
         Buffer b(0.2f);
         b.add(sweep(0, 0.06f, 950, 280, Wave::Triangle, 0.7f, kBlip));
         b.add(noise(0, 0.03f, 8000, 3000, 0.3f, kBlip, 11));
         return finish(b, "Shoot", 0.7f);
       }},
      {"ChargeShotReady",
       [] {
         Buffer b(0.75f);
         arpeggio(b, 0, 0.07f, {84, 88, 91, 96}, Wave::Triangle, 0.5f);
         // 0.28 s is 4 steps of 0.07, so the bell lands exactly where a fifth arpeggio note would
         // start.
         b.bell(0.28f, midiHz(100), 0.4f, 0.25f);
         b.echo(0.09f, 0.3f, 0.35f);
         return finish(b, "ChargeShotReady");
       }},
      {"BubblePopSuccess",
       [] {
         Buffer b(0.1f);
         b.add(sweep(0, 0.03f, 520, 1500, Wave::Sine, 0.8f, Envelope{0.001f, 0.02f, 0.5f, 0.03f}));
         b.add(noise(0, 0.008f, 12000, 0, 0.25f, Envelope{0.0005f, 0.005f, 0.3f, 0.005f}, 21));
         return finish(b, "BubblePopSuccess", 0.75f);
       }},
      {"BubblePopFail",
       [] {
         Buffer b(0.25f);
         b.add(sweep(0, 0.08f, 230, 110, Wave::Square, 0.5f, Envelope{0.003f, 0.05f, 0.4f, 0.1f}));
         b.add(noise(0, 0.03f, 3000, 800, 0.3f, kBlip, 22));
         return finish(b, "BubblePopFail", 0.6f);
       }},
      {"ChargeShot",
       [] {
         Buffer b(0.7f);
         // The noise opens up from 400 to 6000 Hz while the saw climbs, and the explosion follows
         // at 0.42 s, just after the saw's 0.4 s. Move these times together.
         b.add(noise(0, 0.35f, 12000, 400, 0.6f, Envelope{0.05f, 0.1f, 0.8f, 0.25f}, 31, 6000));
         Note rise = sweep(0, 0.4f, 180, 900, Wave::Saw, 0.35f, Envelope{0.02f, 0.1f, 0.8f, 0.2f});
         rise.lowpassHz = 1500;
         b.add(rise);
         explosion(b, 0.42f, 0.25f, 32);
         return finish(b, "ChargeShot");
       }},
      {"Sticky",
       [] {
         Buffer b(0.35f);
         Note n = sweep(0, 0.15f, 240, 150, Wave::Square, 0.5f, Envelope{0.005f, 0.08f, 0.5f, 0.12f});
         n.vibratoHz = 22;
         n.vibratoDepth = 2;
         n.lowpassHz = 1200;
         b.add(n);
         b.add(noise(0, 0.05f, 5000, 1200, 0.25f, kBlip, 41));
         return finish(b, "Sticky", 0.65f);
       }},
      {"Aha",
       [] {
         Buffer b(0.6f);
         b.add(tone(0, 0.1f, 79, Wave::Triangle, 0.5f, kSoft));
         b.add(tone(0.13f, 0.22f, 84, Wave::Triangle, 0.5f, kSoft));
         // Starts with the second tone and sounds an octave above it (96 over 84), so the two are
         // heard as one brighter note.
         b.bell(0.13f, midiHz(96), 0.3f, 0.15f);
         b.reverb(0.4f, 0.2f);
         return finish(b, "Aha");
       }},
      {"Excellent",
       [] {
         Buffer b(0.95f);
         arpeggio(b, 0, 0.08f, {72, 76, 79, 84}, Wave::Square, 0.22f, 0.1f);
         // The arpeggio's four steps of 0.08 s end at 0.32 s, where this held note and the bell
         // finish the phrase.
         b.add(tone(0.32f, 0.3f, 88, Wave::Triangle, 0.45f, kSoft));
         b.bell(0.32f, midiHz(100), 0.45f, 0.15f);
         b.echo(0.12f, 0.3f, 0.3f);
         return finish(b, "Excellent");
       }},
      {"Yeah",
       [] {
         Buffer b(0.55f);
         b.add(tone(0, 0.08f, 76, Wave::Square, 0.3f, kBlip));
         Note up = tone(0.1f, 0.22f, 81, Wave::Triangle, 0.5f, kSoft);
         up.vibratoHz = 6;
         up.vibratoDepth = 0.3f;
         b.add(up);
         b.reverb(0.3f, 0.2f);
         return finish(b, "Yeah");
       }},
      {"Bomb",
       [] {
         Buffer b(0.9f);
         explosion(b, 0, 0.75f, 51);
         return finish(b, "Bomb", 0.9f);
       }},
      {"ColorBomb",
       [] {
         Buffer b(1.0f);
         explosion(b, 0, 0.5f, 52);
         arpeggio(b, 0.05f, 0.05f, {84, 88, 91, 95, 98, 103}, Wave::Sine, 0.3f, 0.06f);
         b.echo(0.07f, 0.35f, 0.3f);
         return finish(b, "ColorBomb", 0.9f);
       }},
      {"HorizontalBomb",
       [] {
         Buffer b(0.6f);
         b.add(sweep(0, 0.25f, 1400, 160, Wave::Saw, 0.5f, Envelope{0.002f, 0.05f, 0.7f, 0.2f}));
         b.add(noise(0, 0.2f, 10000, 5000, 0.35f, Envelope{0.002f, 0.1f, 0.5f, 0.2f}, 61, 300));
         return finish(b, "HorizontalBomb");
       }},
      {"TintBomb",
       [] {
         Buffer b(0.7f);
         b.add(noise(0, 0.1f, 6000, 1800, 0.5f, Envelope{0.002f, 0.1f, 0.4f, 0.3f}, 71, 400));
         // Five pops 0.07 s apart, each higher than the last: the first glides from 400 to 1300 Hz
         // at 0.04 s, the fifth from 1000 to 2100 Hz at 0.32 s.
         for (int i = 0; i < 5; ++i)
           b.add(sweep(0.04f + 0.07f * static_cast<float>(i), 0.03f, 400.f + 150.f * static_cast<float>(i),
                       1300.f + 200.f * static_cast<float>(i), Wave::Sine, 0.35f, kBlip));
         return finish(b, "TintBomb");
       }},
      {"DirectionalBlast",
       [] {
         Buffer b(0.55f);
         b.add(sweep(0, 0.18f, 1700, 350, Wave::Square, 0.4f, Envelope{0.001f, 0.05f, 0.7f, 0.1f}));
         b.echo(0.08f, 0.35f, 0.4f);
         return finish(b, "DirectionalBlast", 0.7f);
       }},
      {"FireCrackerLaunch",
       [] {
         Buffer b(0.7f);
         Note whistle = sweep(0, 0.5f, 700, 2300, Wave::Sine, 0.45f, Envelope{0.02f, 0.1f, 0.8f, 0.1f});
         whistle.vibratoHz = 14;
         whistle.vibratoDepth = 0.4f;
         b.add(whistle);
         b.add(noise(0, 0.5f, 12000, 6000, 0.15f, Envelope{0.05f, 0.1f, 0.7f, 0.1f}, 81));
         return finish(b, "FireCrackerLaunch", 0.75f);
       }},
      {"FireCrackerBlast",
       [] {
         Buffer b(0.8f);
         explosion(b, 0, 0.3f, 91);
         // Uneven gaps make the crackle sound random although the times are fixed.
         const float at[] = {0.08f, 0.15f, 0.19f, 0.27f, 0.33f, 0.41f, 0.46f, 0.55f};
         unsigned seed = 92;
         // Each crack gets its own seed, 92 to 99, so that the eight bursts do not repeat the same
         // noise.
         for (float t : at) b.add(noise(t, 0.01f, 14000, 0, 0.35f, Envelope{0.0005f, 0.01f, 0.3f, 0.02f}, seed++));
         return finish(b, "FireCrackerBlast", 0.9f);
       }},
      {"RainbowBubble",
       [] {
         Buffer b(1.0f);
         arpeggio(b, 0, 0.05f, {72, 74, 76, 79, 81, 84, 86, 88, 91, 93}, Wave::Triangle, 0.35f, 0.06f);
         b.echo(0.1f, 0.4f, 0.35f);
         b.reverb(0.5f, 0.2f);
         return finish(b, "RainbowBubble");
       }},
      {"TapAndBlast",
       [] {
         Buffer b(0.45f);
         b.add(sweep(0, 0.03f, 300, 90, Wave::Triangle, 0.8f, kHit));
         b.add(noise(0, 0.02f, 7000, 2500, 0.5f, Envelope{0.0005f, 0.02f, 0.2f, 0.05f}, 101));
         explosion(b, 0.08f, 0.25f, 102);
         return finish(b, "TapAndBlast", 0.85f);
       }},
      {"Beam",
       [] {
         Buffer b(0.8f);
         Note hum = sweep(0, 0.55f, 300, 600, Wave::Saw, 0.4f, Envelope{0.03f, 0.1f, 0.8f, 0.15f});
         hum.vibratoHz = 9;
         hum.vibratoDepth = 0.6f;
         hum.lowpassHz = 2500;
         b.add(hum);
         // Runs at slightly more than twice the hum's pitch, 602 against 600 Hz at the start, so
         // the layers drift against each other instead of fusing.
         b.add(sweep(0, 0.55f, 602, 1204, Wave::Sine, 0.2f, Envelope{0.03f, 0.1f, 0.8f, 0.15f}));
         return finish(b, "Beam", 0.75f);
       }},
      {"Whoosh1",
       [] {
         Buffer b(0.5f);
         // The long 0.12 s attack and the cutoff rising from 300 to 4000 Hz give the swell of
         // something rushing past.
         b.add(noise(0, 0.25f, 14000, 300, 0.8f, Envelope{0.12f, 0.05f, 0.8f, 0.15f}, 111, 4000));
         return finish(b, "Whoosh1", 0.7f);
       }},
      {"BirdJump",
       [] {
         Buffer b(0.2f);
         chirp(b, 0, 1300, 2600, 0.5f);
         return finish(b, "BirdJump", 0.6f);
       }},
      {"BirdCelebrate",
       [] {
         Buffer b(0.6f);
         chirp(b, 0, 1500, 2800, 0.5f);
         chirp(b, 0.14f, 1700, 3000, 0.5f);
         chirp(b, 0.28f, 2000, 3300, 0.5f);
         return finish(b, "BirdCelebrate", 0.65f);
       }},
      {"WinBirds",
       [] {
         Buffer b(1.3f);
         arpeggio(b, 0, 0.12f, {79, 84, 88, 91}, Wave::Triangle, 0.4f, 0.15f);
         // The chirps wait for the arpeggio, whose last note starts at 0.36 s and is held 0.15 s.
         // They begin at 0.55 s and follow every 0.12 s, each 200 Hz higher.
         for (int i = 0; i < 4; ++i)
           chirp(b, 0.55f + 0.12f * static_cast<float>(i), 1600.f + 200.f * static_cast<float>(i),
                 2900.f + 200.f * static_cast<float>(i), 0.3f);
         b.reverb(0.5f, 0.2f);
         return finish(b, "WinBirds");
       }},
      {"Lose",
       [] {
         Buffer b(1.6f);
         const float notes[] = {67, 66, 65};
         // Three notes fall by a semitone every 0.3 s; the longer last note, 64, continues both
         // the pattern and the spacing at 0.9 s.
         for (int i = 0; i < 3; ++i)
           b.add(tone(0.3f * static_cast<float>(i), 0.22f, notes[i], Wave::Triangle, 0.5f, kSoft));
         Note last = tone(0.9f, 0.45f, 64, Wave::Triangle, 0.5f, Envelope{0.02f, 0.1f, 0.7f, 0.2f});
         last.vibratoHz = 5;
         last.vibratoDepth = 0.5f;
         b.add(last);
         b.reverb(0.4f, 0.2f);
         return finish(b, "Lose");
       }},
      {"LevelComplete",
       [] {
         Buffer b(1.8f);
         arpeggio(b, 0, 0.11f, {72, 76, 79}, Wave::Square, 0.2f, 0.1f);
         // After the three quick notes at 0, 0.11 and 0.22 s, the whole chord sounds at once at
         // 0.36 s, with its root doubled an octave up (72 and 84).
         for (float midi : {72.f, 76.f, 79.f, 84.f})
           b.add(tone(0.36f, 0.8f, midi, Wave::Triangle, 0.3f, Envelope{0.01f, 0.2f, 0.6f, 0.4f}));
         b.bell(0.36f, midiHz(96), 0.9f, 0.2f);
         b.reverb(0.6f, 0.25f);
         return finish(b, "LevelComplete");
       }},
      {"ReachedGoal",
       [] {
         Buffer b(0.9f);
         b.bell(0, midiHz(88), 0.5f, 0.5f);
         b.bell(0.15f, midiHz(93), 0.6f, 0.5f);
         b.reverb(0.4f, 0.2f);
         return finish(b, "ReachedGoal");
       }},
      {"StarProgressBar",
       [] {
         Buffer b(0.5f);
         Note g = sweep(0, 0.3f, midiHz(72), midiHz(96), Wave::Triangle, 0.4f, Envelope{0.01f, 0.05f, 0.8f, 0.1f});
         b.add(g);
         // Rings at 0.3 s on note 96, the pitch and the moment at which the sweep ends.
         b.bell(0.3f, midiHz(96), 0.2f, 0.2f);
         return finish(b, "StarProgressBar", 0.7f);
       }},
      {"CoinsPopButton",
       [] {
         Buffer b(0.45f);
         b.add(tone(0, 0.06f, 83, Wave::Square, 0.3f, kBlip));
         b.add(tone(0.07f, 0.25f, 88, Wave::Square, 0.3f, Envelope{0.002f, 0.2f, 0.3f, 0.1f}));
         return finish(b, "CoinsPopButton", 0.7f);
       }},
      {"Star01",
       [] {
         Buffer b(0.8f);
         // The three star sounds use 84, 88 and 91, the notes of a major chord, so playing them in
         // order climbs the chord. Star03 adds 96, the octave of the first.
         b.bell(0, midiHz(84), 0.6f, 0.6f);
         b.reverb(0.5f, 0.25f);
         return finish(b, "Star01");
       }},
      {"Star02",
       [] {
         Buffer b(0.8f);
         b.bell(0, midiHz(88), 0.6f, 0.6f);
         b.reverb(0.5f, 0.25f);
         return finish(b, "Star02");
       }},
      {"Star03",
       [] {
         Buffer b(1.1f);
         b.bell(0, midiHz(91), 0.8f, 0.5f);
         b.bell(0.05f, midiHz(96), 0.8f, 0.35f);
         b.reverb(0.6f, 0.3f);
         return finish(b, "Star03");
       }},
      {"ILikeIt",
       [] {
         Buffer b(0.85f);
         b.add(tone(0, 0.08f, 79, Wave::Triangle, 0.45f, kSoft));
         b.add(tone(0.14f, 0.08f, 79, Wave::Triangle, 0.45f, kSoft));
         Note held = tone(0.28f, 0.3f, 84, Wave::Triangle, 0.5f, Envelope{0.01f, 0.1f, 0.7f, 0.2f});
         held.vibratoHz = 6;
         held.vibratoDepth = 0.3f;
         b.add(held);
         b.reverb(0.4f, 0.2f);
         return finish(b, "ILikeIt");
       }},
      {"HaveFun",
       [] {
         Buffer b(0.75f);
         b.add(tone(0, 0.12f, 76, Wave::Square, 0.25f, kSoft));
         Note up = tone(0.17f, 0.3f, 81, Wave::Triangle, 0.5f, Envelope{0.01f, 0.1f, 0.7f, 0.2f});
         // Setting an end pitch turns the steady tone into a glide, here two semitones up from 81
         // to 83.
         up.freqEnd = midiHz(83);
         b.add(up);
         b.reverb(0.4f, 0.2f);
         return finish(b, "HaveFun");
       }},
      {"ButtonClick",
       [] {
         Buffer b(0.06f);
         b.add(sweep(0, 0.01f, 1400, 900, Wave::Sine, 0.6f, Envelope{0.0005f, 0.01f, 0.3f, 0.02f}));
         b.add(noise(0, 0.004f, 14000, 0, 0.2f, Envelope{0.0005f, 0.003f, 0.2f, 0.004f}, 121));
         return finish(b, "ButtonClick", 0.5f);
       }},
      {"PopupOpen",
       [] {
         Buffer b(0.25f);
         b.add(sweep(0, 0.1f, 420, 880, Wave::Triangle, 0.5f, Envelope{0.005f, 0.05f, 0.6f, 0.08f}));
         return finish(b, "PopupOpen", 0.55f);
       }},
      {"PopupClose",
       [] {
         Buffer b(0.25f);
         // The mirror image of PopupOpen, with the same length and envelope but the two pitches
         // swapped. Change them as a pair.
         b.add(sweep(0, 0.1f, 880, 420, Wave::Triangle, 0.5f, Envelope{0.005f, 0.05f, 0.6f, 0.08f}));
         return finish(b, "PopupClose", 0.55f);
       }},
  };
  return m;
}

}  // namespace

// The names come straight from the table's keys, so a new recipe is listed without further work.
// They are in the map's sorted order, not the order written above, and the returned reference
// stays valid because the vector is static.
const std::vector<std::string>& effectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (auto& [name, make] : makers()) v.push_back(name);
    return v;
  }();
  return names;
}

std::optional<AudioClip> renderSound(std::string_view name) {
  // The music is not in the table, so it has to be matched before the lookup.
  if (name == kMusic) return renderMusic();
  auto it = makers().find(name);
  if (it == makers().end()) return std::nullopt;
  // Renders from scratch on each call; nothing is kept here.
  return it->second();
}

AudioClip renderMusic() {
  // 120 bpm, 4/4: a beat is 0.5 s, a bar 2 s; 12 bars of I-vi-IV-V in C.
  constexpr float kBeat = 0.5f;
  constexpr float kBar = 4 * kBeat;
  // Exactly 12 bars, 24 s. With wrap on, notes that ring past the end continue at the start of the
  // buffer, which is what hides the loop point; a length that is not a whole number of bars would
  // break the rhythm there.
  Buffer b(12 * kBar, AudioClip::kDefaultRate, /*wrap=*/true);

  struct Chord {
    float root;      // bass note
    float tones[3];  // chord tones, middle octave
  };
  // Each chord is voiced to stay between notes 55 and 67, so the strum moves little from bar to
  // bar while the bass makes the larger steps.
  const Chord chords[4] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};

  struct Mel {
    // beat counts from the start of the bar and beats is the length. The entry {1.5, 0.5, 81}
    // starts 0.75 s into its bar and fills 0.25 s.
    float beat, beats, midi;
  };
  // Row i is played over chords[i], so changing a chord means checking the same row in both
  // melodies. Gaps between entries are rests, as after beat 3.5 in the second row.
  const std::vector<Mel> melodyA[4] = {
      {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 81}, {2, 1, 79}, {3, 1, 76}},
      {{0, 1, 84}, {1, 0.5f, 81}, {1.5f, 0.5f, 79}, {2, 1.5f, 76}},
      {{0, 0.5f, 77}, {0.5f, 0.5f, 81}, {1, 1, 84}, {2, 1, 81}, {3, 0.5f, 79}, {3.5f, 0.5f, 77}},
      {{0, 1, 74}, {1, 1, 79}, {2, 0.5f, 83}, {2.5f, 0.5f, 81}, {3, 1, 79}},
  };
  const std::vector<Mel> melodyB[4] = {
      {{0, 0.5f, 79}, {0.5f, 0.5f, 76}, {1, 0.5f, 79}, {1.5f, 1.5f, 84}, {3, 0.5f, 86}, {3.5f, 0.5f, 84}},
      {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 1, 72}},
      {{0, 0.5f, 81}, {0.5f, 0.5f, 84}, {1, 1, 89}, {2, 0.5f, 88}, {2.5f, 0.5f, 86}, {3, 1, 84}},
      {{0, 0.5f, 83}, {0.5f, 0.5f, 86}, {1, 1, 79}, {2, 1, 81}, {3, 1, 83}},
  };

  // Goes up with every shaker hit, 8 in each of 12 bars, so the hits use seeds 500 to 595 and none
  // repeats another's noise.
  unsigned seed = 500;
  for (int bar = 0; bar < 12; ++bar) {
    const float t0 = static_cast<float>(bar) * kBar;
    // The four chords repeat three times and cycle counts the repeats: bar 6 uses chord 2 in cycle
    // 1, which selects melodyB.
    const Chord& c = chords[bar % 4];
    const int cycle = bar / 4;
    // Bass: root on beats 1 and 3, fifth-ish walk on the "and" of 4.
    b.add(tone(t0, 0.8f, c.root, Wave::Triangle, 0.32f, Envelope{0.005f, 0.15f, 0.6f, 0.12f}));
    // Adding 7 semitones gives the fifth and adding 12 the octave. In the first bar the bass
    // therefore plays 48, then 55 on beat 3, then 60 half a beat after beat 4.
    b.add(tone(t0 + 2 * kBeat, 0.6f, c.root + 7, Wave::Triangle, 0.26f, Envelope{0.005f, 0.15f, 0.6f, 0.12f}));
    b.add(tone(t0 + 3.5f * kBeat, 0.2f, c.root + 12, Wave::Triangle, 0.2f, Envelope{0.005f, 0.1f, 0.5f, 0.08f}));
    // Plucked chords on the off-beats, like a ukulele strum.
    for (int beat = 0; beat < 4; ++beat)
      for (int k = 0; k < 3; ++k) {
        // Each chord tone enters 8 ms after the one before, which turns a block chord into a
        // strum: in the first bar the first one falls at 0.250, 0.258 and 0.266 s.
        Note p = tone(t0 + (static_cast<float>(beat) + 0.5f) * kBeat + 0.008f * static_cast<float>(k), 0.1f, c.tones[k],
                      Wave::Square, 0.055f, kPluck);
        // The narrower pulse and the low cutoff thin the square wave out, so that twelve plucks a
        // bar stay behind the melody.
        p.duty = 0.3f;
        p.lowpassHz = 2200;
        b.add(p);
      }
    // Soft shaker on every eighth, accented on the off-beats.
    for (int e = 0; e < 8; ++e)
      b.add(noise(t0 + static_cast<float>(e) * kBeat * 0.5f, 0.01f, 16000, 9000, e % 2 ? 0.06f : 0.03f,
                  Envelope{0.002f, 0.02f, 0.2f, 0.03f}, seed++));
    // Melody: A, B, then A again with a glockenspiel above it.
    const auto& mel = (cycle == 1 ? melodyB : melodyA)[bar % 4];
    for (const Mel& m : mel) {
      // Sounding only 85% of the written length leaves space before the next note, so repeated
      // pitches stay distinct: a one-beat note lasts 0.425 s of its 0.5 s.
      Note n = tone(t0 + m.beat * kBeat, m.beats * kBeat * 0.85f, m.midi, Wave::Triangle, 0.2f,
                    Envelope{0.01f, 0.1f, 0.7f, 0.12f});
      n.vibratoHz = 5;
      n.vibratoDepth = 0.12f;
      b.add(n);
      // Only bars 8 to 11 get the bell, which doubles each melody note an octave higher.
      if (cycle == 2) b.bell(t0 + m.beat * kBeat, midiHz(m.midi + 12), 0.5f, 0.06f);
    }
  }
  b.reverb(0.5f, 0.18f);
  // Comes after the reverb so that the level it adds counts towards the 0.8 peak. finish is not
  // used here because its closing fade would be heard as a dip at every loop.
  b.normalize(0.8f);
  return b.toClip(kMusic);
}

#ifndef QM_SOUND_CODE_HASH
// Used only when the build does not define the hash. With this constant the key no longer changes
// when a recipe does.
#define QM_SOUND_CODE_HASH "unhashed"
#endif

// The engine:: prefix is required: inside this namespace a plain cacheKey would find this function
// and hide the engine's. The leading "sound" sets these keys apart from those of other kinds of
// content.
std::uint64_t cacheKey(std::string_view name) { return engine::cacheKey({"sound", name, QM_SOUND_CODE_HASH}); }

engine::SoundSource source() {
  engine::SoundSource src;
  src.names = effectNames();
  // Added to the source's own copy of the list, so effectNames still holds effects only.
  src.names.push_back(kMusic);
  src.render = [](std::string_view name) { return renderSound(name); };
  src.key = [](std::string_view name) { return cacheKey(name); };
  return src;
}

// Call once the runtime exists, since the SoundBank is one of its services. This only hands over
// the source; no sound is rendered by building it.
void install(engine::Runtime& rt) { rt.service<engine::SoundBank>().setSource(source()); }

}  // namespace sound_library
