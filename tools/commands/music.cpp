// `music OUTDIR`: composes the game's 28 pieces as format-0 Standard MIDI
// Files for the three MIDI folders and renders them to MP3 for the fourth.
// Each piece is a few bars of melody, chords, bass and drums in its own key,
// mode, metre and tempo, repeated in a verse-and-bridge cycle until the length
// the track table gives, ending on a held tonic chord.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/sound/music_tracks.h"
#include "platform/lame_encoder.h"
#include "platform/synth_render.h"
#include "tool.h"

namespace {

// Eighth notes are computed as kDivision / 2, so this must stay even; at 480 an eighth is 240
// ticks.
constexpr int kDivision = 480;  // ticks per quarter note
constexpr int kMp3Rate = 44100;
constexpr int kMp3Kbps = 96;

enum Mode { kMajor, kMinor, kDorian, kMixolydian, kHarmonicMinor, kLydian };
enum Drums { kNoDrums, kSoftDrums, kRockDrums, kMarchDrums, kWaltzDrums };

// Semitones above the tonic for the seven scale degrees. Pitch picks the row by the Mode value, so
// the rows must keep the order of that enum.
constexpr std::array<std::array<int, 7>, 6> kScales{{
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
    {0, 2, 4, 6, 7, 9, 11},  // lydian
}};

struct Style {
  int bpm;
  int root;   // MIDI note of the key's tonic, bass octave
  Mode mode;
  // Sets the bar length and the rhythm table. The soft, rock and march patterns in DrumBar reach a
  // fourth beat, so they go with 4 here; the waltz pattern fills 3.
  int beats;  // 3 or 4 to the bar
  // Degrees count from 0 for the tonic, so {0, 5, 3, 4} is I, VI, IV, V. Whether a chord is major
  // or minor follows from the mode.
  std::array<int, 4> verse;   // scale degree of each bar's chord
  std::array<int, 4> bridge;
  // Programs are numbered from 0 as in the MIDI message, so 0 is the grand piano. SetUp gives them
  // channels 0 to 3 in the order lead, chords, bass, counter.
  int lead, chords, bass, counter;  // General MIDI programs
  Drums drums;
  // Indexes the rhythm tables, so it must stay within 0 to 2. At 2 the bass also changes to
  // running eighths.
  int density;  // 0 slow melodies .. 2 busy ones
  bool arpeggio;  // chords broken into eighths instead of held
};

// One style per track, in track order.
const std::array<Style, kMusicTrackCount> kStyles{{
    {150, 40, kMinor, 4, {0, 5, 3, 4}, {5, 3, 0, 4}, 81, 30, 38, 48, kRockDrums, 2, false},        // Extreme
    {76, 41, kMajor, 4, {0, 3, 4, 0}, {5, 3, 1, 4}, 73, 0, 32, 48, kNoDrums, 0, true},             // peaceful
    {132, 43, kMajor, 4, {0, 4, 5, 3}, {3, 4, 2, 5}, 56, 0, 33, 61, kRockDrums, 2, false},          // Cheerfu2
    {104, 38, kHarmonicMinor, 4, {0, 0, 5, 4}, {3, 5, 1, 4}, 68, 48, 32, 60, kSoftDrums, 1, false}, // Approach
    {160, 45, kMinor, 4, {0, 6, 5, 4}, {3, 4, 5, 4}, 29, 61, 34, 48, kRockDrums, 2, false},        // Intercep
    {96, 36, kMinor, 4, {0, 5, 6, 4}, {3, 0, 5, 4}, 42, 49, 32, 52, kSoftDrums, 1, false},         // Varek
    {144, 42, kDorian, 4, {0, 3, 0, 6}, {2, 3, 4, 6}, 30, 48, 38, 61, kRockDrums, 2, false},       // Selfdefe
    {84, 37, kMinor, 3, {0, 5, 3, 4}, {5, 6, 0, 4}, 11, 89, 35, 71, kNoDrums, 0, true},            // D
    {112, 43, kMixolydian, 4, {0, 6, 3, 0}, {3, 6, 0, 4}, 24, 25, 33, 73, kSoftDrums, 1, true},    // Movealon
    {124, 45, kMajor, 4, {0, 4, 5, 3}, {1, 4, 0, 4}, 80, 4, 38, 48, kRockDrums, 1, false},          // Topofwin
    {70, 40, kMajor, 4, {0, 5, 3, 4}, {3, 4, 5, 4}, 0, 49, 32, 40, kNoDrums, 0, true},             // Aslongas
    {88, 46, kMajor, 3, {0, 3, 4, 0}, {5, 1, 4, 4}, 71, 46, 32, 48, kWaltzDrums, 1, true},         // Staywit2
    {66, 38, kDorian, 4, {0, 6, 0, 3}, {2, 3, 6, 0}, 75, 52, 42, 19, kNoDrums, 0, false},          // Anciento
    {168, 41, kMixolydian, 4, {0, 6, 3, 6}, {3, 4, 6, 0}, 29, 61, 34, 81, kRockDrums, 2, false},   // Heat
    {108, 44, kMinor, 4, {0, 3, 6, 4}, {5, 6, 3, 4}, 4, 89, 38, 11, kSoftDrums, 1, false},         // Dontbe
    {156, 39, kDorian, 4, {0, 3, 4, 3}, {6, 5, 6, 4}, 110, 25, 33, 109, kRockDrums, 2, false},     // Wild
    {120, 48, kLydian, 4, {0, 1, 0, 4}, {3, 1, 4, 0}, 13, 12, 38, 8, kSoftDrums, 2, true},         // Debug
    {72, 42, kMinor, 4, {0, 5, 3, 6}, {3, 4, 5, 4}, 40, 49, 32, 0, kNoDrums, 0, true},             // Yourunde
    {92, 44, kLydian, 4, {0, 1, 4, 0}, {5, 1, 3, 4}, 88, 91, 38, 8, kNoDrums, 0, true},            // cosmic
    {116, 41, kMajor, 4, {5, 3, 0, 4}, {3, 4, 5, 4}, 60, 48, 33, 56, kRockDrums, 1, false},        // Reborn
    {60, 43, kMajor, 4, {0, 3, 0, 4}, {5, 3, 1, 4}, 52, 19, 32, 91, kNoDrums, 0, false},           // holy
    {100, 36, kMajor, 4, {0, 3, 4, 0}, {5, 1, 4, 4}, 61, 48, 32, 56, kMarchDrums, 1, false},       // overture
    {84, 45, kMajor, 3, {0, 4, 3, 4}, {5, 3, 1, 4}, 73, 46, 32, 40, kWaltzDrums, 1, true},         // Staywit1
    {64, 40, kMinor, 3, {0, 3, 5, 4}, {5, 6, 3, 4}, 71, 89, 35, 11, kNoDrums, 0, true},            // night
    {80, 38, kMinor, 4, {0, 5, 6, 0}, {3, 4, 5, 4}, 68, 48, 32, 46, kSoftDrums, 0, false},         // prologue
    {96, 43, kMajor, 3, {0, 3, 4, 0}, {1, 4, 0, 4}, 24, 0, 32, 73, kWaltzDrums, 1, true},          // I-e-ji
    {176, 40, kHarmonicMinor, 4, {0, 5, 1, 4}, {3, 4, 5, 4}, 81, 19, 38, 61, kRockDrums, 2, false},// conqueror
    {148, 47, kMinor, 4, {0, 6, 5, 6}, {3, 4, 0, 4}, 30, 61, 38, 48, kRockDrums, 2, false},        // battles
}};

// A small deterministic generator: the same piece every build.
class Dice {
 public:
  // The xorshift in Below maps zero to zero for ever, so the state must not start there; the added
  // 1 makes seed 0 start at 1.
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  // Gives 0 to n - 1, and n must be above zero. Each call advances the state, so adding, removing
  // or reordering calls changes every later note of the piece.
  int Below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return int(state_ % uint32_t(n));
  }

 private:
  uint32_t state_;
};

struct Event {
  int64_t tick;
  // The values in use are 0 for tempo and sysex, 1 for channel set-up, 2 for note offs and 3 for
  // note ons. Were an off sorted after an on of the same pitch at one tick, it would silence the
  // new note.
  int order;  // at one tick: set-up, then note offs, then note ons
  std::vector<uint8_t> bytes;
};

struct Note {
  int64_t start, length;
  int pitch, velocity;
};

class Song {
 public:
  void Add(int64_t tick, int order, std::vector<uint8_t> bytes) { events_.push_back({tick, order, std::move(bytes)}); }
  // A negative d2 leaves out the second data byte, as a program change needs; the other channel
  // messages here carry two.
  void Short(int64_t tick, int order, uint8_t status, uint8_t d1, int d2 = -1) {
    std::vector<uint8_t> b{status, d1};
    if (d2 >= 0) b.push_back(uint8_t(d2));
    Add(tick, order, std::move(b));
  }
  // Queues both ends of the note at once, in whatever order callers play them; Smf sorts them into
  // time order later.
  void Play(int channel, const Note& n) {
    Short(n.start, 3, uint8_t(0x90 | channel), uint8_t(n.pitch), n.velocity);
    Short(n.start + n.length, 2, uint8_t(0x80 | channel), uint8_t(n.pitch), 64);
  }
  // Microseconds per quarter note as a 24-bit big-endian number. At 150 bpm that is 400000, or
  // 0x061A80, stored as 06 1A 80.
  void Tempo(int64_t tick, uint32_t us) {
    Add(tick, 0, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
  }
  void Sysex(int64_t tick, const std::vector<uint8_t>& body) {  // body without F0
    // The length counts the closing F7 but not the F0. It is written as a single byte, so a body
    // must stay under 128 bytes.
    std::vector<uint8_t> b{0xF0, uint8_t(body.size())};
    b.insert(b.end(), body.begin(), body.end());
    Add(tick, 0, std::move(b));
  }
  std::vector<uint8_t> Smf(int64_t end_tick);

 private:
  std::vector<Event> events_;
};

// MIDI variable-length number: seven bits a byte, highest group first, with the top bit set on all
// but the last. 480 splits into 3 and 0x60 and is written 83 60. Zero still gives one byte, and
// four bytes hold at most 0x0FFFFFFF.
void PutVarLen(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[4];
  int n = 0;
  do {
    bytes[n++] = uint8_t(value & 0x7F);
    value >>= 7;
  } while (value && n < 4);
  for (int i = n - 1; i >= 0; --i) out.push_back(uint8_t(bytes[i] | (i ? 0x80 : 0)));
}

void PutBE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
}

std::vector<uint8_t> Song::Smf(int64_t end_tick) {
  // The sort must be stable: events equal in tick and order keep the sequence in which they were
  // added, which holds each bank select pair of SetUp together as written.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> track;
  int64_t last = 0;
  uint8_t running = 0;
  for (const Event& e : events_) {
    // Events past the end are dropped, note offs included, so callers must finish their notes by
    // end_tick. `last` stays put, which keeps the next delta right.
    if (e.tick > end_tick) continue;
    PutVarLen(track, uint32_t(e.tick - last));
    last = e.tick;
    const uint8_t status = e.bytes[0];
    // Channel messages share their status byte while it does not change.
    const bool channel = status < 0xF0;
    size_t from = 0;
    if (channel && status == running) from = 1;
    // Meta and sysex events cancel running status, so the first channel message after one must
    // carry its status byte again.
    running = channel ? status : 0;
    track.insert(track.end(), e.bytes.begin() + long(from), e.bytes.end());
  }
  // The end-of-track event carries the remaining time, so the track is exactly end_tick long even
  // when the last note stops earlier.
  PutVarLen(track, uint32_t(end_tick - last));
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> smf{'M', 'T', 'h', 'd'};
  PutBE(smf, 6, 4);
  PutBE(smf, 0, 2);  // format 0: one track
  PutBE(smf, 1, 2);
  PutBE(smf, kDivision, 2);
  smf.insert(smf.end(), {'M', 'T', 'r', 'k'});
  // The chunk header needs the track's byte count, which is why the track is built in full before
  // the header is written.
  PutBE(smf, uint32_t(track.size()), 4);
  smf.insert(smf.end(), track.begin(), track.end());
  return smf;
}

// The pitch of scale degree `degree` (0 = tonic, 7 = an octave up) above `base`.
int Pitch(const Style& s, int base, int degree) {
  // Rounds down for negative degrees too, so step stays within 0 to 6. Degree 9 is octave 1, step
  // 2, or 16 semitones up in major; degree -1 is octave -1, step 6, one semitone below the tonic.
  const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  const int step = degree - octave * 7;
  return base + 12 * octave + kScales[size_t(s.mode)][size_t(step)];
}

// Rhythms of one bar in eighth notes, by metre and density.
const std::vector<int>& Rhythm(const Style& s, Dice& dice) {
  // Each row adds up to 8 eighths here and to 6 in the three-beat table. A row with another sum
  // would leave a gap or run over the bar line.
  static const std::vector<std::vector<int>> four[3] = {
      {{8}, {4, 4}, {6, 2}, {4, 2, 2}},
      {{2, 2, 2, 2}, {3, 1, 4}, {2, 2, 4}, {4, 2, 2}, {3, 1, 2, 2}},
      {{1, 1, 2, 1, 1, 2}, {2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {3, 1, 2, 2}, {2, 2, 1, 1, 2}}};
  static const std::vector<std::vector<int>> three[3] = {
      {{6}, {4, 2}, {2, 4}},
      {{2, 2, 2}, {3, 1, 2}, {4, 2}, {2, 1, 1, 2}},
      {{1, 1, 2, 2}, {2, 1, 1, 1, 1}, {3, 1, 1, 1}}};
  const auto& set = s.beats == 3 ? three[s.density] : four[s.density];
  return set[size_t(dice.Below(int(set.size())))];
}

// A bar of melody over the chord on `chord_degree`: a walk on the scale that
// lands on chord tones on the strong beats.
std::vector<std::pair<int, int>> MelodyBar(const Style& s, Dice& dice, int chord_degree, int& degree, bool cadence) {
  // The caller's degree is updated in place, so the next bar walks on from the last note of this
  // one.
  std::vector<std::pair<int, int>> notes;  // (eighths, degree)
  const std::vector<int> rhythm = cadence ? std::vector<int>{s.beats * 2} : Rhythm(s, dice);
  int at = 0;
  for (int length : rhythm) {
    // Strong places are eighths 0 and 4: beats one and three in either metre.
    const bool strong = at % 4 == 0;
    static const int steps[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
    // The nine steps add up to zero, so the walk has no built-in drift, and single steps are the
    // likeliest. The number passed to Below must match the table's size.
    degree += steps[dice.Below(9)];
    if (strong || cadence) {
      // Nearest chord tone: root, third or fifth of the bar's chord.
      int best = degree;
      for (int d = degree - 2; d <= degree + 2; ++d) {
        // Distance above the chord root within an octave; the second modulo keeps it positive for
        // notes below the root. Neighbouring chord tones are at most three degrees apart, so a
        // search two either way finds one. Over chord 0, degree 6 moves to 7 since 4 is farther;
        // degree 8 could go to 7 or 9, and the lower wins because it is met first.
        const int rel = ((d - chord_degree) % 7 + 7) % 7;
        if (rel == 0 || rel == 2 || rel == 4) {
          if (std::abs(d - degree) < std::abs(best - degree) || best == degree) best = d;
          if (d == degree) break;
        }
      }
      degree = best;
    }
    // Keeps the lead between the third above the tonic and the sixth an octave higher, however
    // long the walk goes on.
    degree = std::clamp(degree, 2, 12);
    notes.push_back({length, degree});
    at += length;
  }
  return notes;
}

struct Phrase {
  // Kept apart from the melody because Bar reads the chord for the accompaniment and the counter
  // line.
  std::array<int, 8> chords;
  std::vector<std::vector<std::pair<int, int>>> melody;  // per bar
};

Phrase MakePhrase(const Style& s, Dice& dice, const std::array<int, 4>& progression, bool second_half_cadence) {
  Phrase p;
  // Each phrase starts its walk from the tonic an octave up, in the middle of the allowed range.
  int degree = 7;
  for (int bar = 0; bar < 8; ++bar) {
    // The four-bar progression is played twice to fill the eight bars.
    p.chords[size_t(bar)] = progression[size_t(bar % 4)];
    const bool cadence = second_half_cadence && bar == 7;
    p.melody.push_back(MelodyBar(s, dice, p.chords[size_t(bar)], degree, cadence));
  }
  if (second_half_cadence) p.chords[7] = 0;
  return p;
}

class Composer {
 public:
  // Keeps a reference to the style, which must outlive the composer. Formats 1, 2 and 3 select a
  // GS, XG or GM reset; any other value sends none.
  Composer(const Style& s, int format) : s_(s), format_(format) {}

  // Events pile up in song_, so a Composer is good for one call.
  std::vector<uint8_t> Compose(int seconds, uint32_t seed) {
    Dice dice(seed);
    // Whole microseconds, rounded down: 132 bpm gives 454545. The length in ticks is worked out
    // from this value and not from bpm, so it matches the tempo the file states. At 400000, 60
    // seconds are 150 beats, or 72000 ticks.
    const uint32_t tempo = uint32_t(60000000 / s_.bpm);
    const int64_t bar = int64_t(s_.beats) * kDivision;
    // The piece must last exactly `seconds`: whole bars, then the final chord
    // held for what remains.
    const int64_t total = int64_t(std::llround(double(seconds) * 1e6 / tempo * kDivision));
    SetUp();
    song_.Tempo(0, tempo);
    // All phrases draw from the one dice, so their order is part of the result. verse_end repeats
    // the verse's progression but gets a melody of its own.
    const Phrase verse = MakePhrase(s_, dice, s_.verse, false);
    const Phrase verse_end = MakePhrase(s_, dice, s_.verse, true);
    const Phrase bridge = MakePhrase(s_, dice, s_.bridge, false);
    const Phrase* cycle[] = {&verse, &verse_end, &bridge, &verse_end};
    int64_t at = kDivision;  // a beat of room after the reset messages
    Intro(at, bar);
    at += 2 * bar;
    // Nine bars must be left: eight for the phrase and at least one for the ending.
    for (int n = 0; at + 9 * bar <= total; ++n) {
      const Phrase& phrase = *cycle[n % 4];
      for (int b = 0; b < 8; ++b) Bar(phrase, b, at + b * bar, bar, n);
      at += 8 * bar;
    }
    while (at + 2 * bar <= total) {  // fill with chords up to the last bar
      // Dividing by the bar drops the opening beat and gives the number of bars gone by. The intro
      // takes chords 0 and 1 and phrases add multiples of eight, so the filling starts at chord 2.
      // In 4/4, tick 19680 is bar 10, and 10 % 4 is 2.
      Chord(s_.verse[size_t((at / bar) % 4)], at, bar, 70);
      BassBar(s_.verse[size_t((at / bar) % 4)], at, bar);
      at += bar;
    }
    // If the intro left at least a bar, between one and just under two bars remain here.
    Ending(at, total - at);
    return song_.Smf(total);
  }

 private:
  // The tonic at or just above middle C, so every key sings in the same range.
  int MelodyBase() const { return 60 + s_.root % 12; }

  // The reset comes at tick 0, bank selects at 1 and programs at 2, because a bank select only
  // acts on the program change after it. Music starts at tick 480, leaving the synth time to
  // reset.
  void SetUp() {
    // The byte before F7 is a checksum over address and data: 0x40 + 0x00 + 0x7F + 0x00 is 0xBF,
    // its low seven bits are 0x3F, and 0x80 - 0x3F is 0x41. A changed message needs it worked out
    // anew.
    if (format_ == 1) song_.Sysex(0, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7});  // GS reset
    if (format_ == 2) song_.Sysex(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});  // XG system on
    if (format_ == 3) song_.Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7});  // GM system on
    const int programs[4] = {s_.lead, s_.chords, s_.bass, s_.counter};
    const int volumes[4] = {100, 72, 96, 64};
    const int pans[4] = {64, 44, 64, 84};
    for (int ch = 0; ch < 4; ++ch) {
      if (format_ != 3) song_.Short(1, 1, uint8_t(0xB0 | ch), 0, 0);  // bank select: the plain instruments
      if (format_ == 2) song_.Short(1, 1, uint8_t(0xB0 | ch), 32, 0);
      song_.Short(2, 1, uint8_t(0xC0 | ch), uint8_t(programs[ch]));
      // Controllers 7, 10 and 91 are volume, pan and reverb depth. They follow the reset, which
      // would put them back to defaults.
      song_.Short(2, 1, uint8_t(0xB0 | ch), 7, volumes[ch]);
      song_.Short(2, 1, uint8_t(0xB0 | ch), 10, pans[ch]);
      song_.Short(2, 1, uint8_t(0xB0 | ch), 91, 48);
    }
    // Drum channel volume; that channel gets no program change and keeps its default kit.
    song_.Short(2, 1, 0xB9, 7, 90);
  }

  void Intro(int64_t at, int64_t bar) {
    for (int b = 0; b < 2; ++b) {
      Chord(s_.verse[size_t(b)], at + b * bar, bar, 64);
      BassBar(s_.verse[size_t(b)], at + b * bar, bar);
    }
  }

  // `pass` counts the phrases already played, so the counter line is silent only in the first
  // eight bars.
  void Bar(const Phrase& phrase, int b, int64_t at, int64_t bar, int pass) {
    const int chord = phrase.chords[size_t(b)];
    int64_t t = at;
    for (auto [eighths, degree] : phrase.melody[size_t(b)]) {
      const int64_t len = eighths * kDivision / 2;
      const int velocity = (t - at) == 0 ? 100 : 84;
      // Stopping 20 ticks early separates repeated notes; the shortest note, one eighth, still
      // sounds for 220 of its 240 ticks.
      song_.Play(0, {t, len - 20, Pitch(s_, MelodyBase(), degree), velocity});
      t += len;
    }
    Chord(chord, at, bar, 72);
    BassBar(chord, at, bar);
    // From the second time round a counter line holds the chord's third.
    if (pass >= 1) song_.Play(3, {at, bar - 30, Pitch(s_, MelodyBase() - 12, chord + 2), 56});
    DrumBar(at, bar, b == 0);
  }

  void Chord(int degree, int64_t at, int64_t bar, int velocity) {
    // Every other scale degree gives a triad that fits the mode. In major, chord 4 uses degrees 4,
    // 6 and 8, which are 7, 11 and 14 semitones above the tonic.
    const int tones[3] = {degree, degree + 2, degree + 4};
    if (s_.arpeggio) {
      // Six eighths fill a three-beat bar. With four beats the pattern wraps, giving 0 1 2 1 2 1 0
      // 1, so the root returns on beat four.
      const int pattern[6] = {0, 1, 2, 1, 2, 1};
      for (int i = 0; i < s_.beats * 2; ++i) {
        const int64_t t = at + i * kDivision / 2;
        song_.Play(1, {t, kDivision / 2 - 10, Pitch(s_, s_.root + 12, tones[pattern[i % 6]]), velocity - 8});
      }
      return;
    }
    for (int tone : tones) song_.Play(1, {at, bar - 20, Pitch(s_, s_.root + 12, tone), velocity});
  }

  void BassBar(int degree, int64_t at, int64_t bar) {
    const int root = Pitch(s_, s_.root, degree);
    const int fifth = Pitch(s_, s_.root, degree + 4);
    // Busy styles repeat the root in eighths, with the fifth on every fourth one; the others play
    // a root and then a fifth, dividing the bar 2 + 1 or 2 + 2 beats.
    if (s_.density == 2) {
      for (int i = 0; i < s_.beats * 2; ++i)
        song_.Play(2, {at + i * kDivision / 2, kDivision / 2 - 30, i % 4 == 3 ? fifth : root, i % 2 ? 80 : 96});
    } else if (s_.beats == 3) {
      song_.Play(2, {at, kDivision * 2 - 20, root, 92});
      song_.Play(2, {at + 2 * kDivision, kDivision - 20, fifth, 80});
    } else {
      song_.Play(2, {at, 2 * kDivision - 20, root, 92});
      song_.Play(2, {at + 2 * kDivision, 2 * kDivision - 20, fifth, 84});
    }
  }

  // On channel 9 the note number picks a drum: 36 bass drum, 37 side stick, 38 snare, 42 closed
  // hi-hat, 49 crash cymbal. The length is nominal.
  void Hit(int64_t t, int note, int velocity) { song_.Play(9, {t, 60, note, velocity}); }

  void DrumBar(int64_t at, int64_t bar, bool phrase_start) {
    const int64_t q = kDivision;
    switch (s_.drums) {
      case kNoDrums: return;
      case kSoftDrums:
        for (int i = 0; i < s_.beats; ++i) Hit(at + i * q, i == 0 ? 36 : 42, i == 0 ? 80 : 56);
        Hit(at + 3 * q, 37, 60);
        break;
      case kRockDrums:
        // The crash marks the first bar of each eight-bar phrase.
        if (phrase_start) Hit(at, 49, 96);
        for (int i = 0; i < 8; ++i) Hit(at + i * q / 2, 42, i % 2 ? 60 : 76);
        Hit(at, 36, 104);
        Hit(at + 2 * q, 36, 96);
        // Half a beat after the kick on beat three: 5 * 480 / 2 is tick 1200 of the bar.
        Hit(at + 5 * q / 2, 36, 84);
        Hit(at + q, 38, 100);
        Hit(at + 3 * q, 38, 100);
        break;
      case kMarchDrums:
        Hit(at, 36, 100);
        Hit(at + 2 * q, 36, 90);
        for (int i = 0; i < 4; ++i) Hit(at + i * q + q / 2, 38, 60);
        Hit(at + 3 * q, 38, 96);
        break;
      case kWaltzDrums:
        Hit(at, 36, 84);
        Hit(at + q, 42, 56);
        Hit(at + 2 * q, 42, 56);
        break;
    }
    (void)bar;
  }

  void Ending(int64_t at, int64_t length) {
    if (length <= 0) return;
    if (s_.drums != kNoDrums) Hit(at, 49, 100);
    // Root, third, fifth and octave, let go 40 ticks before the end so that Smf keeps their note
    // offs.
    for (int tone : {0, 2, 4, 7}) song_.Play(1, {at, length - 40, Pitch(s_, s_.root + 12, tone), 76});
    song_.Play(0, {at, length - 40, Pitch(s_, MelodyBase(), 7), 90});
    song_.Play(2, {at, length - 40, s_.root, 96});
  }

  const Style& s_;
  int format_;
  Song song_;
};

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  // A failed open makes the write do nothing and leaves the stream false, so it needs no check of
  // its own.
  return bool(out);
}

std::vector<uint8_t> ComposeTrack(int track, int format) {
  // Tracks count from 1 and styles from 0. The track number is also the seed, so all formats share
  // the same phrases and differ in set-up and, where the table says so, length.
  const TMusicTrack& entry = *MusicTrack(track);
  return Composer(kStyles[size_t(track - 1)], format).Compose(MusicTrackSeconds(entry, format), uint32_t(track));
}

bool RenderMp3(int track, const std::filesystem::path& out_dir) {
  const TMusicTrack& entry = *MusicTrack(track);
  const int seconds = MusicTrackSeconds(entry, 4);
  // Format 4 puts no reset in the file; the GM bank mode is given to the renderer directly
  // instead.
  const std::vector<uint8_t> smf = ComposeTrack(track, 4);
  const std::vector<int16_t> pcm =
      plat::RenderMidiFile(smf, plat::MidiBankMode::GM, kMp3Rate, int64_t(seconds) * kMp3Rate);
  std::vector<uint8_t> mp3;
  if (!plat::EncodeMp3(pcm, kMp3Rate, 2, kMp3Kbps, mp3)) return false;
  return WriteFile(out_dir / "mp3" / (std::string(entry.Title) + ".mp3"), mp3);
}

int Run(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: korven3-tool music OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out_dir = args[0];
  const char* folders[] = {"MidiGS", "MidiXG", "MidiGM", "mp3"};
  std::error_code error;
  // The error is not examined here: a folder that could not be made shows up when a file is
  // written into it.
  for (const char* folder : folders) std::filesystem::create_directories(out_dir / folder, error);
  for (int track = 1; track <= kMusicTrackCount; ++track) {
    const std::string title = MusicTrack(track)->Title;
    for (int format = 1; format <= 3; ++format) {
      if (!WriteFile(out_dir / folders[format - 1] / (title + ".MID"), ComposeTrack(track, format))) {
        std::fprintf(stderr, "music: cannot write %s\n", (out_dir / folders[format - 1] / title).c_str());
        return 1;
      }
    }
  }
  // The renders are the slow part: a few at a time.
  std::atomic<int> next{1};
  std::atomic<bool> failed{false};
  // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives one
  // worker.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < workers; ++i) {
    pool.emplace_back([&] {
      // fetch_add hands each track number to one worker only, and a worker stops once its number
      // is past the last track. After a failure the remaining tracks are still rendered.
      for (int track; (track = next.fetch_add(1)) <= kMusicTrackCount;) {
        if (!RenderMp3(track, out_dir)) failed = true;
      }
    });
  }
  // The workers hold references to locals of Run, so all must be joined before it returns and
  // before the final look at `failed`.
  for (std::thread& t : pool) t.join();
  if (failed) {
    std::fprintf(stderr, "music: an MP3 render failed\n");
    return 1;
  }
  return 0;
}

RegisterTool reg({"music", "OUTDIR", &Run});

}  // namespace
