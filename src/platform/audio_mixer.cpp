/*
 * Sums the registered sources into one stereo buffer, driven by the SDL callback or by a direct
 * call to Render. One mutex guards the source list and is held through the whole mix, so Add and
 * Remove wait for a running render.
 */
#include "platform/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"

namespace plat {

namespace {

void AudioCallback(void* userdata, Uint8* stream, int len) {
  auto* mixer = static_cast<AudioMixer*>(userdata);
  // SDL gives the length in bytes and a stereo float frame takes 8, so 4096 bytes are 512 frames.
  mixer->Render(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

}  // namespace

AudioMixer::AudioMixer() { sources_.reserve(8); }

void AudioMixer::Add(AudioSource* source) {
  std::lock_guard lock(mutex_);
  // A source listed twice would be mixed twice, so a repeated Add does nothing.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) {
  std::lock_guard lock(mutex_);
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioMixer::Render(float* out, int frames) {
  std::memset(out, 0, size_t(frames) * 2 * sizeof(float));
  std::lock_guard lock(mutex_);
  for (int done = 0; done < frames;) {
    // No source is asked for more than 512 frames at once: 1200 frames go out as 512, 512 and 176.
    const int n = std::min(kMixBlockFrames, frames - done);
    float* block = out + size_t(done) * 2;
    for (AudioSource* source : sources_) source->MixInto(block, n);
    done += n;
  }
  // Clamped only after all sources are summed: two samples of 0.8 give 1.6, which becomes 1.0.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::EnsureOutput() {
  if (output_tried_) return;
  // Headless runs and tests never touch a sound card.
  if (!HasBackend() || CurrentBackend().IsHeadless()) return;
  // Set only past the headless check, so a call made before the backend exists does not use up the
  // one attempt.
  output_tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "audio: no sound output (%s); the game plays silently\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kMixBlockFrames;
  want.callback = AudioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "audio: cannot open the sound output (%s); the game plays silently\n", SDL_GetError());
    return;
  }
  // SDL opens a device paused; this starts the callbacks.
  SDL_PauseAudioDevice(device_, 0);
}

AudioMixer& Mixer() {
  static AudioMixer* mixer = new AudioMixer();
  return *mixer;
}

}  // namespace plat
