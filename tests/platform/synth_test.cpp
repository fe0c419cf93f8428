/*
 * Tests the sound sources by rendering them into memory and measuring loudness, so no audio device
 * is involved. Render pulls interleaved stereo from a source in mixer-sized blocks, and Rms
 * reduces the result to one number that is compared with silence or with an expected level. The
 * MP3 tests make their own input, an encoded tone or a byte pattern, while the note test needs the
 * system's default soundfont.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/lame_encoder.h"
#include "platform/mp3_stream.h"
#include "platform/synth.h"

namespace {

// Root of the mean square. The vector must not be empty, or the division gives NaN.
double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return std::sqrt(sum / double(samples.size()));
}

// A frame is two floats, left and right, hence the doubled sizes and offsets. The last block is
// cut to the frames that remain, so the source cannot write past the buffer.
std::vector<float> Render(plat::AudioSource& source, int frames) {
  std::vector<float> out(size_t(frames) * 2, 0.0f);
  for (int done = 0; done < frames; done += plat::kMixBlockFrames)
    source.MixInto(out.data() + size_t(done) * 2, std::min(plat::kMixBlockFrames, frames - done));
  return out;
}

TEST(Synth, WithoutASoundfontItSaysSoAndStaysSilent) {
  testing::internal::CaptureStderr();
  plat::Synth synth({"/nonexistent/none.sf2", ""});
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(synth.HasSoundFont());
  EXPECT_NE(log.find("no General MIDI soundfont"), std::string::npos) << log;
  // The message is packed with its first byte lowest: 0x90 note on, 0x3C key 60, 0x7F velocity
  // 127.
  synth.ShortMessage(0x7F3C90);
  const uint8_t gm_on[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
  synth.LongMessage(gm_on, sizeof gm_on);
  EXPECT_LT(Rms(Render(synth, 4410)), 1e-6);
  auto player = synth.NewFilePlayer({'M', 'T', 'h', 'd'});
  player->Play();
  EXPECT_LT(Rms(Render(synth, 4410)), 1e-6);
}

TEST(Synth, SoundfontSearchOrder) {
  setenv("KORVEN3_SOUNDFONT", "/chosen/by/setting.sf2", 1);
  const std::vector<std::string> list = plat::SoundFontCandidates();
  // Cleared before the first assertion, so a failure cannot leave the setting behind for other
  // tests.
  unsetenv("KORVEN3_SOUNDFONT");
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list.front(), "/chosen/by/setting.sf2");
  EXPECT_EQ(list[list.size() - 2], "/usr/share/sounds/sf2/default-GM.sf2");
  EXPECT_EQ(list.back(), "/usr/share/sounds/sf3/default-GM.sf3");
  EXPECT_EQ(plat::FindSoundFont({"/nonexistent", "/usr/share/sounds/sf2/default-GM.sf2"}),
            "/usr/share/sounds/sf2/default-GM.sf2");
}

TEST(Synth, ANoteSoundsInEveryBankModeAndTheSoundfontIsKept) {
  plat::Synth synth({"/usr/share/sounds/sf2/default-GM.sf2"});
  ASSERT_TRUE(synth.HasSoundFont());
  for (plat::MidiBankMode mode : {plat::MidiBankMode::XG, plat::MidiBankMode::GM, plat::MidiBankMode::GS}) {
    ASSERT_TRUE(synth.SetBankMode(mode));
    EXPECT_EQ(synth.BankMode(), mode);
    synth.ShortMessage(0x0000C0);  // piano
    synth.ShortMessage(0x643C90);
    EXPECT_GT(Rms(Render(synth, 11025)), 0.01);
    synth.Silence();
    // Half a second is rendered and thrown away to let the released note fade before the level is
    // measured.
    Render(synth, 22050);
    EXPECT_LT(Rms(Render(synth, 4410)), 0.001);
  }
  // While a file player drives the synth it is not rebuilt under it.
  auto player = synth.NewFilePlayer({});
  EXPECT_FALSE(synth.SetBankMode(plat::MidiBankMode::XG));
  player.reset();
  EXPECT_TRUE(synth.SetBankMode(plat::MidiBankMode::XG));
}

TEST(Mp3, EncodedToneDecodesBack) {
  // A second of a 440 Hz tone, encoded and decoded again.
  std::vector<int16_t> pcm(44100 * 2);
  // One value goes to both channels, so the level does not depend on which of them is looked at.
  for (size_t i = 0; i < 44100; ++i) {
    const auto v = int16_t(8000 * std::sin(2 * M_PI * 440 * double(i) / 44100));
    pcm[2 * i] = pcm[2 * i + 1] = v;
  }
  std::vector<uint8_t> mp3;
  ASSERT_TRUE(plat::EncodeMp3(pcm, 44100, 2, 96, mp3));
  auto stream = plat::Mp3Stream::FromMemory(mp3);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(Rms(Render(*stream, 4410)), 0.0) << "nothing before Play";
  stream->Play();
  // A sine's RMS is its peak over the root of two: 8000 / 32768 is about 0.244, which gives about
  // 0.173. The tolerance leaves room for coding loss and a short silent lead-in.
  EXPECT_NEAR(Rms(Render(*stream, 22050)), 8000.0 / 32768 / std::sqrt(2.0), 0.03);
  // With the 22050 frames already played this asks for 66150, well past the 44100 that were
  // encoded.
  Render(*stream, 44100);
  EXPECT_FALSE(stream->Playing()) << "the end of the data ends the play";
}

TEST(Mp3, RefusesWhatIsNotAnMp3) {
  EXPECT_EQ(plat::Mp3Stream::FromMemory({}), nullptr);
  std::vector<uint8_t> junk(5000);
  // The bytes step by 7, so 0xFF is followed by 0x06 and the pattern holds no MPEG frame sync,
  // which needs eleven set bits in a row.
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = uint8_t(i * 7 + 3);
  EXPECT_EQ(plat::Mp3Stream::FromMemory(junk), nullptr);
}

}  // namespace
