/*
 * Drives the command-string interpreter as a game would and checks its result codes, its status
 * answers and the sound it makes. Commands act on a piece through its alias, so each one depends
 * on those sent before it. The tests pull audio from the shared mixer themselves, and this
 * rendering is what moves playback forward. Relative file names are looked up in the folder given
 * to SetCurrentFolder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/mci.h"

namespace {

// The files the build composed and rendered into the game folder.
const std::string kGameDir = std::string(K3_BINARY_DIR) + "/game";

// Gives one loudness figure for the buffer. An empty vector would divide zero by zero and yield
// NaN, so callers must render something first.
double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return std::sqrt(sum / double(samples.size()));
}

std::vector<float> RenderSeconds(double seconds) {
  // The mixer writes two floats per frame. The frame count is truncated before doubling, so the
  // buffer always holds whole frames, and Render is told frames, not floats.
  std::vector<float> out(size_t(seconds * plat::kMixRate) * 2);
  plat::Mixer().Render(out.data(), int(out.size() / 2));
  return out;
}

TEST(MciInterpreter, ReturnCodesForTheCommandsTheGameSends) {
  auto mci = plat::NewMciInterpreter();
  mci->SetCurrentFolder(kGameDir + "/MidiGS");
  std::string answer;
  struct Case {
    const char* command;
    uint32_t result;
  };
  // One interpreter runs the whole list, so the order matters. Commands on the alias give 263
  // until an open succeeds and again after the close; the second open of a live alias gives 289.
  // The failed opens leave the alias unused, as the play after the 275 shows. Upper case and a
  // trailing space are accepted.
  const std::vector<Case> cases = {
      {"play midifile", 263},
      {"stop midifile ", 263},
      {"close midifile", 263},
      {"status midifile mode", 263},
      {"open Nothing.MID type sequencer alias midifile", 275},
      {"play midifile", 263},
      {"open Extreme.MID type cdaudio alias midifile", 259},
      {"rewind midifile", 261},
      {"open Extreme.MID type sequencer alias midifile", 0},
      {"open Extreme.MID type sequencer alias midifile", 289},
      {"status midifile mode", 0},
      {"stop midifile ", 0},
      {"CLOSE MidiFile", 0},
      {"close midifile", 263},
  };
  for (const Case& c : cases) EXPECT_EQ(mci->SendString(c.command, &answer), c.result) << c.command;
}

TEST(MciInterpreter, RefusesAFileThatIsNotWhatItsTypeSays) {
  auto mci = plat::NewMciInterpreter();
  mci->SetCurrentFolder(kGameDir + "/MidiGM");
  EXPECT_EQ(mci->SendString("open Extreme.MID type MPEGVideo alias midifile", nullptr), plat::kMciInvalidFile);
  mci->SetCurrentFolder(kGameDir + "/mp3");
  EXPECT_EQ(mci->SendString("open Extreme.mp3 type sequencer alias midifile", nullptr), plat::kMciInvalidFile);
}

// A second of each kind of generated piece, through the real synth and decoder
// and the device-less mixer, is not silent; stopping silences it.
class MciPlayback : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(MciPlayback, ASecondOfAGeneratedPieceIsHeard) {
  // Each parameter holds two strings: the folder first, then the full open command.
  const std::string folder = GetParam()[0];
  const std::string open = GetParam()[1];
  auto mci = plat::NewMciInterpreter();
  mci->SetCurrentFolder(kGameDir + "/" + folder);
  ASSERT_EQ(mci->SendString(open, nullptr), 0u);
  std::string mode;
  mci->SendString("status midifile mode", &mode);
  EXPECT_EQ(mode, "stopped");
  ASSERT_EQ(mci->SendString("play midifile", nullptr), 0u);
  mci->SendString("status midifile mode", &mode);
  EXPECT_EQ(mode, "playing");
  EXPECT_GT(Rms(RenderSeconds(1.0)), 0.01);
  mci->SendString("stop midifile", nullptr);
  mci->SendString("status midifile mode", &mode);
  EXPECT_EQ(mode, "stopped");
  RenderSeconds(0.5);  // let the release tails die away
  // The first half second after the stop was thrown away; this measures a fresh half second, with
  // a small tolerance instead of exact zero.
  EXPECT_LT(Rms(RenderSeconds(0.5)), 0.001);
  EXPECT_EQ(mci->SendString("close midifile", nullptr), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MciPlayback,
    ::testing::Values(std::vector<std::string>{"MidiGS", "open Extreme.MID type sequencer alias midifile"},
                      std::vector<std::string>{"MidiXG", "open Heat.MID type sequencer alias midifile"},
                      std::vector<std::string>{"mp3", "open Approach.mp3 type MPEGVideo alias midifile"}));

TEST(MciInterpreter, ASequencerPieceEndsStopped) {
  auto mci = plat::NewMciInterpreter();
  mci->SetCurrentFolder(kGameDir + "/MidiGM");
  ASSERT_EQ(mci->SendString("open D.MID type sequencer alias midifile", nullptr), 0u);
  mci->SendString("play midifile", nullptr);
  // The GM file of D lasts 83 s; the synth's player lets the last notes ring
  // a few seconds more before it reports the end.
  RenderSeconds(70.0);
  std::string mode;
  mci->SendString("status midifile mode", &mode);
  EXPECT_EQ(mode, "playing");
  // Brings the rendered total to 90 s, which leaves 7 s after the 83 s piece for the last notes to
  // ring out.
  RenderSeconds(20.0);
  mci->SendString("status midifile mode", &mode);
  EXPECT_EQ(mode, "stopped");
  mci->SendString("close midifile", nullptr);
}

}  // namespace
