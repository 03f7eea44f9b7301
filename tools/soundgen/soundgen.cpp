// quorvane_soundgen OUTPUT_DIR: writes OUTPUT_DIR/Musics/{00_Default,01_Game}.wav (seamless
// loops) and OUTPUT_DIR/Sounds/NN_Name.wav, the 17 effects in the order of clGameDefs.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "src/core/clGameDefs.h"
#include "tools/soundgen/Synth.h"

using namespace soundgen;

namespace {

// --- music -------------------------------------------------------------------------------------

struct Note {
  // Start and length in beats. The start counts from the note's own bar until bars() shifts it.
  float beat, beats;
  int midi;
};

// chords and bass must not be empty, since renderSong takes the bar number modulo their sizes.
// Four chords over eight bars are played twice.
struct Song {
  float bpm;
  int bars;
  std::vector<std::vector<int>> chords;  // one chord (four notes) per bar, repeating
  std::vector<int> bass;                 // one root per chord
  std::vector<Note> melody;              // beats counted from the start of the loop
  bool drive;                            // the race piece: driving bass, claps and busier hats
};

// Adds the layers bar by bar, then the melody over the whole loop. b should be a looping buffer of
// exactly bars * 4 beats: notes near the end ring past it, and their tails must wrap to the start.
// The last arpeggio note, for example, starts at beat 31.5 of 32 and lasts 0.8 beats, so 0.3 beats
// of it sound under the first bar.
void renderSong(const Song& s, Buffer& b) {
  const double beat = 60.0 / s.bpm;
  auto at = [&](float beats) { return beats * beat; };
  const Envelope pluck{0.004f, 0.18f, 0.0f, 0.05f};
  const Envelope bassEnv{0.006f, 0.35f, 0.35f, 0.06f};
  const Envelope bellEnv{0.003f, 0.45f, 0.15f, 0.12f};
  const Envelope kickEnv{0.002f, 0.08f, 0.0f, 0.03f};
  const Envelope hatEnv{0.001f, 0.02f, 0.0f, 0.01f};
  const Envelope clapEnv{0.002f, 0.06f, 0.0f, 0.03f};
  for (int bar = 0; bar < s.bars; ++bar) {
    const auto& chord = s.chords[static_cast<size_t>(bar) % s.chords.size()];
    const int root = s.bass[static_cast<size_t>(bar) % s.bass.size()];
    // Four beats to the bar is fixed here, in bars() and in the length writeSong computes; the
    // three must agree.
    const float b0 = static_cast<float>(bar * 4);
    // Arpeggio in eighths, an octave up: root, third, fifth, octave, fifth, third, ...
    static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int i = 0; i < 8; ++i) {
      // order reaches index 3, so each chord needs four notes.
      const int m = chord[static_cast<size_t>(order[i])] + 12;
      tone(b, at(b0 + i * 0.5f), at(0.5f) * 1.6, midiHz(static_cast<float>(m)), midiHz(static_cast<float>(m)),
           0.10f, Wave::Soft, pluck);
    }
    // Bass.
    if (s.drive) {
      for (int i = 0; i < 8; ++i) {
        // The fourth and eighth notes of the bar jump an octave, so root 43 plays 43, 43, 43, 55
        // twice.
        const int m = root + (i % 4 == 3 ? 12 : 0);
        // 0.45 of a beat in a half-beat slot leaves a small gap, which keeps the repeated notes
        // apart.
        tone(b, at(b0 + i * 0.5f), at(0.45f), midiHz(static_cast<float>(m)), midiHz(static_cast<float>(m)),
             0.30f, Wave::Triangle, bassEnv);
      }
    } else {
      // Start and length in beats; the three lengths fill the bar: 1.5 + 0.5 + 2 = 4.
      const float hits[3][2] = {{0.0f, 1.5f}, {1.5f, 0.5f}, {2.0f, 2.0f}};
      for (const auto& h : hits)
        tone(b, at(b0 + h[0]), at(h[1]) * 0.95, midiHz(static_cast<float>(root)),
             midiHz(static_cast<float>(root)), 0.32f, Wave::Triangle, bassEnv);
    }
    // Drums.
    for (int q = 0; q < 4; ++q) {
      // The race piece kicks on each beat, the menu piece on the first and third.
      const bool kick = s.drive || q % 2 == 0;
      if (kick) tone(b, at(b0 + q), 0.16, 130.0f, 45.0f, 0.45f, Wave::Sine, kickEnv);
      // Claps fall on the second and fourth beats. The seed changes with bar and beat, so they are
      // not copies of one another, yet each run renders the same samples.
      if (s.drive && q % 2 == 1)
        noise(b, at(b0 + q), 0.14, 0.22f, 0.55f, true, clapEnv, static_cast<uint32_t>(bar * 31 + q));
      const int hats = s.drive ? 4 : 2;
      for (int h = 0; h < hats; ++h) {
        // Race hats are a quarter beat apart: bar 2, q 1, h 3 gives 8 + 1 + 0.75 = 9.75.
        const float pos = b0 + q + static_cast<float>(h) / hats;
        if (!s.drive && h == 0) continue;  // the menu piece keeps only the off-beats
        noise(b, at(pos), 0.05, s.drive ? 0.07f : 0.06f, 0.9f, true, hatEnv,
              static_cast<uint32_t>(bar * 97 + q * 7 + h));
      }
    }
  }
  for (const Note& n : s.melody) {
    const float hz = midiHz(static_cast<float>(n.midi));
    // The extra 30% lets a note ring into the next one.
    tone(b, at(n.beat), at(n.beats) * 1.3, hz, hz, 0.20f, Wave::Bell, bellEnv);
    tone(b, at(n.beat), at(n.beats) * 1.3, hz * 2.0f, hz * 2.0f, 0.03f, Wave::Sine, bellEnv);  // sparkle
  }
}

// Joins the bars into one list, moving each bar by four beats: a note at 1.5 in the third bar
// lands at 9.5. The notes are copied, so a bar can be used more than once.
std::vector<Note> bars(const std::vector<std::vector<Note>>& perBar) {
  std::vector<Note> out;
  for (size_t i = 0; i < perBar.size(); ++i)
    for (Note n : perBar[i]) {
      n.beat += static_cast<float>(i * 4);
      out.push_back(n);
    }
  return out;
}

// 32 beats of 11025 samples make 352800, exactly 16 seconds. A tempo with whole samples per beat
// keeps the loop length free of rounding.
Song menuSong() {
  Song s;
  s.bpm = 120;  // 11025 samples a beat
  s.bars = 8;
  s.chords = {{48, 52, 55, 60}, {43, 47, 50, 55}, {45, 48, 52, 57}, {41, 45, 48, 53}};  // C G Am F
  s.bass = {36, 43, 45, 41};
  // Each inner list is one bar and its lengths add up to 4 beats. There must be as many lists as
  // s.bars, or the melody would leave bars empty or wrap onto the start.
  s.melody = bars({{{0, 1, 76}, {1, 1, 79}, {2, 0.5f, 81}, {2.5f, 0.5f, 79}, {3, 1, 76}},
                   {{0, 1, 74}, {1, 1.5f, 79}, {2.5f, 0.5f, 74}, {3, 1, 71}},
                   {{0, 1, 72}, {1, 1, 76}, {2, 1.5f, 81}, {3.5f, 0.5f, 79}},
                   {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 1, 77}, {3, 1, 76}},
                   {{0, 0.5f, 76}, {0.5f, 0.5f, 79}, {1, 1.5f, 84}, {2.5f, 0.5f, 81}, {3, 1, 79}},
                   {{0, 1, 83}, {1, 1, 86}, {2, 1, 83}, {3, 1, 79}},
                   {{0, 1, 81}, {1, 1, 84}, {2, 0.5f, 81}, {2.5f, 0.5f, 79}, {3, 1, 76}},
                   {{0, 1, 77}, {1, 1, 81}, {2, 2, 79}}});
  s.drive = false;
  return s;
}

// 32 beats of 9450 samples make 302400, about 13.7 seconds.
Song raceSong() {
  Song s;
  s.bpm = 140;  // 9450 samples a beat
  s.bars = 8;
  s.chords = {{55, 59, 62, 67}, {50, 54, 57, 62}, {52, 55, 59, 64}, {48, 52, 55, 60}};  // G D Em C
  s.bass = {43, 38, 40, 36};
  std::vector<Note> b1 = {{0, .5f, 79}, {.5f, .5f, 83},  {1, .5f, 86}, {1.5f, .5f, 83},
                          {2, .5f, 79}, {2.5f, .5f, 81}, {3, 1, 83}};
  std::vector<Note> b2 = {{0, .5f, 81},    {.5f, .5f, 78}, {1, .5f, 74},
                          {1.5f, .5f, 78}, {2, 1, 81},     {3, 1, 86}};
  std::vector<Note> b3 = {{0, .5f, 79}, {.5f, .5f, 83},  {1, 1, 88},
                          {2, .5f, 86}, {2.5f, .5f, 83}, {3, 1, 79}};
  std::vector<Note> b4 = {{0, .5f, 76}, {.5f, .5f, 79},  {1, 1, 84},
                          {2, .5f, 83}, {2.5f, .5f, 81}, {3, 1, 79}};
  // The fifth bar repeats the first but ends on 86 instead of 83; the replaced note keeps its
  // start and length, so the bar stays full.
  std::vector<Note> b5 = b1;
  b5.back() = {3, 1, 86};
  std::vector<Note> b8 = {{0, 1, 88}, {1, 1, 86}, {2, 1, 83}, {3, 1, 81}};
  s.melody = bars({b1, b2, b3, b4, b5, b2, b3, b8});
  s.drive = true;
  return s;
}

// There is no fadeEdges here: a fade would put a dip at the seam where the loop restarts.
bool writeSong(const std::string& path, const Song& s) {
  Buffer b(s.bars * 4 * 60.0 / s.bpm, true);
  renderSong(s, b);
  normalize(b, 0.8f);
  return writeWav(path, b);
}

// --- effects -----------------------------------------------------------------------------------

using Effect = std::function<void(Buffer&)>;

// The values fill Envelope by position, so the order must follow its fields.
Envelope env(float attack, float decay, float sustain, float release) {
  return {attack, decay, sustain, release};
}

// A bell note with a quiet octave above it. The octave decays twice as fast, so the strike is
// bright and the tail mellow.
void chime(Buffer& b, double at, int midi, double dur, float amp) {
  const float hz = midiHz(static_cast<float>(midi));
  tone(b, at, dur, hz, hz, amp, Wave::Bell, env(0.002f, 0.12f, 0.0f, 0.04f));
  tone(b, at, dur, hz * 2, hz * 2, amp * 0.3f, Wave::Sine, env(0.002f, 0.06f, 0.0f, 0.03f));
}

// seconds is the clip's length. The buffer does not loop, so whatever render writes past it is
// dropped.
struct EffectDef {
  double seconds;
  Effect render;
};

// The position in this list picks the file name, as main pairs entry i with cSOUND_NAMES[i]. An
// insertion or swap must be made in both. Amplitudes only matter relative to each other within a
// clip, because main scales each one to the same peak.
std::vector<EffectDef> effects() {
  return {
      // 00 click / tap: a short bright blip.
      {0.06,
       [](Buffer& b) { tone(b, 0, 0.06, 1900, 1500, 0.8f, Wave::Sine, env(0.001f, 0.015f, 0, 0.02f)); }},
      // 01 jump motion: a quick upward swoop.
      {0.25,
       [](Buffer& b) { tone(b, 0, 0.25, 300, 900, 0.7f, Wave::Soft, env(0.005f, 0.12f, 0.2f, 0.06f)); }},
      // 02 hit: a soft thud with a splash of noise.
      {0.3,
       [](Buffer& b) {
         tone(b, 0, 0.25, 180, 60, 0.9f, Wave::Sine, env(0.002f, 0.07f, 0, 0.05f));
         noise(b, 0, 0.2, 0.35f, 0.3f, false, env(0.002f, 0.05f, 0, 0.04f), 3);
       }},
      // 03 money: the two-note coin.
      {0.35,
       [](Buffer& b) {
         chime(b, 0, 83, 0.09, 0.6f);
         // Starts 0.02 seconds before the first note ends and runs exactly to the end of the clip:
         // 0.07 + 0.28 = 0.35.
         chime(b, 0.07, 88, 0.28, 0.7f);
       }},
      // 04 pistol: a short pop.
      {0.22,
       [](Buffer& b) {
         noise(b, 0, 0.2, 0.8f, 0.7f, false, env(0.001f, 0.035f, 0, 0.05f), 4);
         tone(b, 0, 0.12, 600, 120, 0.5f, Wave::Sine, env(0.001f, 0.03f, 0, 0.03f));
       }},
      // 05 money splash: a cascade of coins.
      {0.7,
       [](Buffer& b) {
         const int notes[] = {88, 91, 86, 93, 89, 95};
         // The last coin starts at 0.35 and ends at 0.63, inside the 0.7 seconds.
         for (int i = 0; i < 6; ++i) chime(b, i * 0.07, notes[i], 0.28, 0.45f);
       }},
      // 06 point: a single bright ding.
      {0.3, [](Buffer& b) { chime(b, 0, 91, 0.3, 0.75f); }},
      // 07 passing: a whoosh that swells and fades.
      {0.5,
       [](Buffer& b) {
         // The slow 0.2 second attack makes the swell; the release takes up the last 0.15 seconds.
         noise(b, 0, 0.5, 0.6f, 0.25f, true, env(0.2f, 0.2f, 0.0f, 0.15f), 7);
         tone(b, 0, 0.5, 500, 250, 0.15f, Wave::Sine, env(0.2f, 0.2f, 0, 0.15f));
       }},
      // 08 bounce: a springy boing.
      {0.35,
       [](Buffer& b) {
         tone(b, 0, 0.15, 220, 520, 0.6f, Wave::Soft, env(0.003f, 0.1f, 0.4f, 0.03f));
         // Picks up at 520 Hz, where the first glide arrives, and overlaps it by 0.02 seconds so
         // the turn has no gap.
         tone(b, 0.13, 0.22, 520, 330, 0.5f, Wave::Soft, env(0.003f, 0.1f, 0.2f, 0.06f));
       }},
      // 09 mission completed: a rising major fanfare.
      {1.2,
       [](Buffer& b) {
         const int notes[] = {72, 76, 79, 84};
         for (int i = 0; i < 4; ++i) {
           const float hz = midiHz(static_cast<float>(notes[i]));
           tone(b, i * 0.12, i == 3 ? 0.9 : 0.2, hz, hz, 0.5f, Wave::Pulse, env(0.004f, 0.15f, 0.4f, 0.1f));
         }
         // Enters together with the last fanfare note, at 3 * 0.12 = 0.36, an octave above it.
         chime(b, 0.36, 96, 0.8, 0.25f);
       }},
      // 10 unlock player: a sparkling climb.
      {0.9,
       [](Buffer& b) {
         // Climbs in whole tones with one wider step in the middle: 79, 81, 83, 85, 88, 90, 92,
         // 94.
         for (int i = 0; i < 8; ++i) chime(b, i * 0.06, 79 + i * 2 + (i > 3 ? 1 : 0), 0.45, 0.35f);
       }},
      // 11 hand touch: a soft tap.
      {0.08, [](Buffer& b) { tone(b, 0, 0.08, 700, 500, 0.6f, Wave::Sine, env(0.002f, 0.02f, 0, 0.03f)); }},
      // 12 win: a held major chord over a little run.
      {1.5,
       [](Buffer& b) {
         const int run[] = {67, 72, 76};
         for (int i = 0; i < 3; ++i) chime(b, i * 0.1, run[i], 0.25, 0.45f);
         for (int m : {72, 76, 79, 84}) {
           const float hz = midiHz(static_cast<float>(m));
           // The chord enters 0.1 seconds after the last run note starts and lasts to the end of
           // the clip, fading over its final 0.35 seconds.
           tone(b, 0.3, 1.2, hz, hz, 0.22f, Wave::Soft, env(0.01f, 0.5f, 0.3f, 0.35f));
         }
       }},
      // 13 ruby explode: a bright burst with falling sparkles.
      {0.7,
       [](Buffer& b) {
         noise(b, 0, 0.35, 0.7f, 0.6f, false, env(0.001f, 0.08f, 0, 0.1f), 13);
         const int notes[] = {96, 91, 88, 84};
         for (int i = 0; i < 4; ++i) chime(b, 0.05 + i * 0.08, notes[i], 0.3, 0.3f);
       }},
      // 14 catch turbo: a rising sweep with a shimmer.
      {0.5,
       [](Buffer& b) {
         tone(b, 0, 0.45, 400, 1600, 0.5f, Wave::Pulse, env(0.01f, 0.25f, 0.3f, 0.1f));
         noise(b, 0, 0.45, 0.12f, 0.9f, true, env(0.05f, 0.2f, 0.2f, 0.1f), 14);
       }},
      // 15 jump turbo: a bigger, faster launch.
      {0.6,
       [](Buffer& b) {
         tone(b, 0, 0.55, 250, 1400, 0.55f, Wave::Soft, env(0.005f, 0.3f, 0.3f, 0.12f));
         // Starts 0.05 seconds later, but both sweeps end at 0.55, this one an octave higher.
         tone(b, 0.05, 0.5, 500, 2800, 0.15f, Wave::Sine, env(0.005f, 0.3f, 0.2f, 0.12f));
       }},
      // 16 new jump: two quick rising notes.
      {0.3,
       [](Buffer& b) {
         tone(b, 0, 0.12, midiHz(76), midiHz(76), 0.5f, Wave::Soft, env(0.003f, 0.06f, 0.3f, 0.03f));
         tone(b, 0.1, 0.2, midiHz(83), midiHz(83), 0.55f, Wave::Soft, env(0.003f, 0.08f, 0.2f, 0.06f));
       }},
  };
}

}  // namespace

// Returns 2 for a wrong call, 1 when a clip could not be written or the effects do not match the
// names, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorvane_soundgen OUTPUT_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root(argv[1]);
  std::error_code ec;
  // The error code is not looked at here: if a folder could not be made, opening the files in it
  // fails and writeWav reports that.
  fs::create_directories(root / clGameDefs::cFOLDER_MUSICS, ec);
  fs::create_directories(root / clGameDefs::cFOLDER_SOUNDS, ec);

  bool ok = writeSong(
      (root / clGameDefs::cFOLDER_MUSICS / (clGameDefs::cMUSIC_NAME_DEFAULT + ".wav")).string(), menuSong());
  // The call stands before && ok so that this song is still written when the first one failed. The
  // effects loop does the same.
  ok = writeSong((root / clGameDefs::cFOLDER_MUSICS / (clGameDefs::cMUSIC_NAME_GAME + ".wav")).string(),
                 raceSong()) &&
       ok;
  const auto list = effects();
  // Must come before the loop, which indexes cSOUND_NAMES by effect number.
  if (list.size() != clGameDefs::cSOUND_NAMES.size()) {
    std::fprintf(stderr, "quorvane_soundgen: %zu effects for %zu names\n", list.size(),
                 clGameDefs::cSOUND_NAMES.size());
    return 1;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Buffer b(list[i].seconds, false);
    list[i].render(b);
    // Scaling needs the finished mix, so it follows render. The fade of 0.004 seconds, 88 samples
    // at each end, then removes clicks.
    normalize(b, 0.85f);
    fadeEdges(b, 0.004);
    ok = writeWav((root / clGameDefs::cFOLDER_SOUNDS / (clGameDefs::cSOUND_NAMES[i] + ".wav")).string(), b) &&
         ok;
  }
  if (!ok) {
    std::fprintf(stderr, "quorvane_soundgen: could not write the clips under %s\n", root.string().c_str());
    return 1;
  }
  return 0;
}
