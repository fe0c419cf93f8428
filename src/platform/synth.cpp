/*
 * Plays MIDI through FluidSynth as one source of the mixer: single messages, system-exclusive data
 * and whole files sound through the same engine, and MixInto renders them. One mutex guards the
 * engine, its replacement and the count of attached file players, since messages and rendering may
 * come from different threads. A file player points into the engine, so a new bank mode, which
 * needs a new engine, is refused while one is attached. A missing soundfont or an engine that
 * fails to start leaves the synth silent.
 */
#include "platform/synth.h"

#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

const char* BankModeSetting(MidiBankMode mode) {
  switch (mode) {
    case MidiBankMode::XG: return "xg";
    case MidiBankMode::GM: return "gm";
    case MidiBankMode::GS: break;
  }
  return "gs";
}

// FluidSynth talks a lot at its lower levels; only its serious errors are worth a line.
void FluidLog(int level, const char* message, void*) {
  std::fprintf(stderr, "fluidsynth: %s\n", message);
}

void QuietFluidLogs() {
  // The log functions are global to the process, so the static initialiser sets them once however
  // many synths are made. A null function drops that level.
  static const bool once = [] {
    fluid_set_log_function(FLUID_PANIC, FluidLog, nullptr);
    fluid_set_log_function(FLUID_ERR, FluidLog, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    return true;
  }();
  (void)once;
}

std::string FluidDefaultSoundFont() {
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return {};
  std::string path;
  char* value = nullptr;
  // A fresh settings object carries FluidSynth's defaults. The string is a copy that must be
  // released with fluid_free.
  if (fluid_settings_dupstr(settings, "synth.default-soundfont", &value) == FLUID_OK && value) {
    path = value;
    fluid_free(value);
  }
  delete_fluid_settings(settings);
  return path;
}

// A wish for later openings: storing it changes no running engine, so it needs no synth lock.
std::atomic<MidiBankMode> requested_mode{MidiBankMode::GS};

}  // namespace

std::vector<std::string> SoundFontCandidates() {
  std::vector<std::string> list;
  // A variable set to nothing counts as unset.
  if (const char* setting = std::getenv("KORVEN3_SOUNDFONT"); setting && *setting) list.emplace_back(setting);
  if (std::string fluid_default = FluidDefaultSoundFont(); !fluid_default.empty()) list.push_back(fluid_default);
  list.emplace_back("/usr/share/sounds/sf2/default-GM.sf2");
  list.emplace_back("/usr/share/sounds/sf3/default-GM.sf3");
  return list;
}

std::string FindSoundFont(const std::vector<std::string>& candidates) {
  for (const std::string& path : candidates) {
    if (!path.empty() && access(path.c_str(), R_OK) == 0) return path;
  }
  return {};
}

struct Synth::Engine {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int sfont_id = -1;
  MidiBankMode mode = MidiBankMode::GS;
  ~Engine() {
    // The synth still uses its settings, so it is deleted first.
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

Synth::Synth(const std::vector<std::string>& soundfont_candidates, MidiBankMode mode, int sample_rate)
    : sample_rate_(sample_rate), scratch_(size_t(kMixBlockFrames) * 2) {
  QuietFluidLogs();
  soundfont_ = FindSoundFont(soundfont_candidates);
  if (soundfont_.empty()) {
    std::string tried;
    for (const std::string& path : soundfont_candidates) tried += " " + path;
    std::fprintf(stderr, "music: no General MIDI soundfont found (looked for:%s); MIDI music stays silent\n",
                 tried.c_str());
  }
  BuildEngine(mode);
}

Synth::~Synth() = default;

// Builds a whole new engine before replacing the old one, which must live long enough to give up
// its soundfont. The mutex must be held, except in the constructor, where no other thread can
// reach the object yet.
void Synth::BuildEngine(MidiBankMode mode) {
  auto engine = std::make_unique<Engine>();
  engine->mode = mode;
  engine->settings = new_fluid_settings();
  fluid_settings_setnum(engine->settings, "synth.sample-rate", double(sample_rate_));
  fluid_settings_setnum(engine->settings, "synth.gain", 0.6);
  fluid_settings_setint(engine->settings, "synth.lock-memory", 0);
  fluid_settings_setstr(engine->settings, "synth.midi-bank-select", BankModeSetting(mode));
  // The file player advances with the rendered samples, not on a timer thread of its own.
  fluid_settings_setstr(engine->settings, "player.timing-source", "sample");
  engine->synth = new_fluid_synth(engine->settings);
  if (!engine->synth) {
    std::fprintf(stderr, "music: FluidSynth could not start; MIDI music stays silent\n");
    // The empty path makes HasSoundFont false. The engine is installed even with a null synth, so
    // the other methods can dereference engine_ and need test only the synth.
    soundfont_.clear();
    engine_ = std::move(engine);
    return;
  }
  if (engine_ && engine_->synth && engine_->sfont_id >= 0) {
    // Hand the loaded soundfont over instead of reading it again.
    fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(engine_->synth, engine_->sfont_id);
    // Removing detaches the soundfont without freeing it. Left in the old synth, it would be
    // destroyed along with it.
    if (sfont && fluid_synth_remove_sfont(engine_->synth, sfont) == FLUID_OK) {
      engine->sfont_id = fluid_synth_add_sfont(engine->synth, sfont);
    }
  } else if (!soundfont_.empty()) {
    engine->sfont_id = fluid_synth_sfload(engine->synth, soundfont_.c_str(), 1);
    if (engine->sfont_id < 0) {
      std::fprintf(stderr, "music: the soundfont %s could not be loaded; MIDI music stays silent\n",
                   soundfont_.c_str());
      soundfont_.clear();
    }
  }
  engine_ = std::move(engine);
}

// For 0x643C90 the status 0x90 is a note-on for channel 0, d1 is 0x3C = 60 and d2 is 0x64 = 100.
// The 0x7F masks keep data bytes within 0 to 127.
void Synth::ShortMessage(uint32_t message) {
  const int status = int(message & 0xFF);
  const int channel = status & 0x0F;
  const int d1 = int((message >> 8) & 0x7F);
  const int d2 = int((message >> 16) & 0x7F);
  std::lock_guard lock(mutex_);
  fluid_synth_t* s = engine_->synth;
  if (!s) return;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, channel, d1); break;
    case 0x90: fluid_synth_noteon(s, channel, d1, d2); break;
    case 0xA0: fluid_synth_key_pressure(s, channel, d1, d2); break;
    case 0xB0: fluid_synth_cc(s, channel, d1, d2); break;
    case 0xC0: fluid_synth_program_change(s, channel, d1); break;
    case 0xD0: fluid_synth_channel_pressure(s, channel, d1); break;
    // Pitch bend has 14 bits, the low seven first: d1 = 0 and d2 = 64 give 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(s, channel, d1 | (d2 << 7)); break;
    default: break;
  }
}

void Synth::LongMessage(const uint8_t* data, size_t size) {
  // FluidSynth wants the body without its framing. The size is tested anew at each step, so a lone
  // F0 shrinks to nothing and is dropped.
  if (size > 0 && data[0] == 0xF0) {
    ++data;
    --size;
  }
  if (size > 0 && data[size - 1] == 0xF7) --size;
  if (size == 0) return;
  std::lock_guard lock(mutex_);
  if (!engine_->synth) return;
  fluid_synth_sysex(engine_->synth, reinterpret_cast<const char*>(data), int(size), nullptr, nullptr, nullptr, 0);
}

void Synth::Silence() {
  std::lock_guard lock(mutex_);
  if (engine_->synth) fluid_synth_all_sounds_off(engine_->synth, -1);
}

bool Synth::SetBankMode(MidiBankMode mode) {
  std::lock_guard lock(mutex_);
  // An unchanged mode succeeds even with a player attached, because nothing is rebuilt.
  if (engine_->mode == mode) return true;
  if (attached_players_ > 0) return false;
  BuildEngine(mode);
  return true;
}

MidiBankMode Synth::BankMode() const {
  std::lock_guard lock(mutex_);
  return engine_->mode;
}

void Synth::MixInto(float* out, int frames) {
  std::lock_guard lock(mutex_);
  // Rendered even without a soundfont, so that a file player keeps its time.
  if (!engine_->synth) return;
  // The scratch buffer holds one block, so longer requests are split: were a block 256 frames, 600
  // would run as 256, 256 and 88.
  for (int done = 0; done < frames;) {
    const int n = std::min(kMixBlockFrames, frames - done);
    // Left starts at offset 0 and right at 1 of the same buffer, both in steps of 2, which
    // interleaves them.
    fluid_synth_write_float(engine_->synth, n, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
    float* dst = out + size_t(done) * 2;
    for (int i = 0; i < n * 2; ++i) dst[i] += scratch_[size_t(i)];
    done += n;
  }
}

std::unique_ptr<Synth::FilePlayer> Synth::NewFilePlayer(std::vector<uint8_t> smf) {
  // The constructor is private to FilePlayer and its friend Synth, so make_unique could not call
  // it.
  return std::unique_ptr<FilePlayer>(new FilePlayer(*this, std::move(smf)));
}

Synth::FilePlayer::FilePlayer(Synth& synth, std::vector<uint8_t> smf) : synth_(synth), smf_(std::move(smf)) {
  std::lock_guard lock(synth_.mutex_);
  fluid_synth_t* s = synth_.engine_->synth;
  if (!s) return;
  fluid_player_t* player = new_fluid_player(s);
  if (!player) return;
  player_ = player;
  // Counted as soon as the player exists, even if its data then fails to load; the destructor
  // takes it off again. The player refers to the synth and must be destroyed before it.
  ++synth_.attached_players_;
  loaded_ = fluid_player_add_mem(player, smf_.data(), smf_.size()) == FLUID_OK;
}

Synth::FilePlayer::~FilePlayer() {
  std::lock_guard lock(synth_.mutex_);
  if (!player_) return;
  auto* player = static_cast<fluid_player_t*>(player_);
  fluid_player_stop(player);
  delete_fluid_player(player);
  if (synth_.engine_->synth) fluid_synth_all_sounds_off(synth_.engine_->synth, -1);
  --synth_.attached_players_;
}

bool Synth::FilePlayer::Play() {
  std::lock_guard lock(synth_.mutex_);
  if (!player_ || !loaded_) return false;
  started_ = fluid_player_play(static_cast<fluid_player_t*>(player_)) == FLUID_OK;
  return started_;
}

void Synth::FilePlayer::Stop() {
  std::lock_guard lock(synth_.mutex_);
  if (!player_) return;
  fluid_player_stop(static_cast<fluid_player_t*>(player_));
  // This cuts all channels of the engine, including notes started through ShortMessage.
  if (synth_.engine_->synth) fluid_synth_all_sounds_off(synth_.engine_->synth, -1);
  started_ = false;
}

bool Synth::FilePlayer::Playing() const {
  std::lock_guard lock(synth_.mutex_);
  if (!player_ || !started_) return false;
  // Turns false by itself at the end of the file. The player moves on only as MixInto renders, so
  // without rendering it would stay true.
  return fluid_player_get_status(static_cast<fluid_player_t*>(player_)) == FLUID_PLAYER_PLAYING;
}

Synth& SharedSynth() {
  // Made once and never destroyed: the audio thread may still render during shut-down.
  static Synth* synth = [] {
    // The mode requested at the first call is used; later requests need SetBankMode to take
    // effect.
    auto* made = new Synth(SoundFontCandidates(), RequestedMidiBankMode());
    Mixer().Add(made);
    return made;
  }();
  return *synth;
}

void SetMidiBankMode(MidiBankMode mode) { requested_mode.store(mode); }
MidiBankMode RequestedMidiBankMode() { return requested_mode.load(); }

}  // namespace plat
