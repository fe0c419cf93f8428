/*
 * Interprets text commands that open, play, stop, query and close sound files, each kept under an
 * alias. An open reads the whole file into memory, wraps a synth player or an MP3 stream in an
 * Element and files it in a map; later commands find it there and drive it through the common
 * interface. An element lives until it is closed or the interpreter is destroyed. One process-wide
 * slot holds the device that callers reach.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/mci.h"
#include "platform/mp3_stream.h"
#include "platform/synth.h"

namespace plat {

namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::vector<std::string> Words(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// One open element: something that can play, stop and tell its mode.
class Element {
 public:
  virtual ~Element() = default;
  virtual bool Play() = 0;
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
};

class SequencerElement : public Element {
 public:
  explicit SequencerElement(std::unique_ptr<Synth::FilePlayer> player) : player_(std::move(player)) {}
  bool Play() override { return player_->Play(); }
  void Stop() override { player_->Stop(); }
  bool Playing() const override { return player_->Playing(); }

 private:
  std::unique_ptr<Synth::FilePlayer> player_;
};

class MpegElement : public Element {
 public:
  explicit MpegElement(std::unique_ptr<Mp3Stream> stream) : stream_(std::move(stream)) { Mixer().Add(stream_.get()); }
  // The mixer was given a bare pointer, so the stream must leave it here, before stream_ is
  // destroyed.
  ~MpegElement() override { Mixer().Remove(stream_.get()); }
  bool Play() override {
    stream_->Play();
    return true;
  }
  void Stop() override { stream_->Stop(); }
  bool Playing() const override { return stream_->Playing(); }

 private:
  std::unique_ptr<Mp3Stream> stream_;
};

class MciInterpreter : public MediaDevice {
 public:
  uint32_t SendString(const std::string& command, std::string* answer) override {
    if (answer) answer->clear();
    const std::vector<std::string> words = Words(command);
    if (words.empty()) return kMciUnrecognizedCommand;
    const std::string verb = Lower(words[0]);
    // Open goes first because its second word is a file, not an alias to look up.
    if (verb == "open") return OpenCommand(words);
    if (words.size() < 2) return kMciMissingParameter;
    auto it = elements_.find(Lower(words[1]));
    // Only these verbs need an open alias; an unknown verb falls through to
    // kMciUnrecognizedCommand whether or not the alias exists.
    if (verb == "play" || verb == "stop" || verb == "close" || verb == "status") {
      if (it == elements_.end()) return kMciInvalidDeviceName;
    }
    if (verb == "play") return it->second->Play() ? kMciNoError : kMciInvalidFile;
    if (verb == "stop") {
      it->second->Stop();
      return kMciNoError;
    }
    if (verb == "close") {
      // Erasing destroys the element, which also takes an MP3 stream out of the mixer.
      elements_.erase(it);
      return kMciNoError;
    }
    if (verb == "status") {
      if (words.size() < 3) return kMciMissingParameter;
      if (Lower(words[2]) != "mode") return kMciUnrecognizedKeyword;
      if (answer) *answer = it->second->Playing() ? "playing" : "stopped";
      return kMciNoError;
    }
    return kMciUnrecognizedCommand;
  }

  void SetCurrentFolder(const std::string& folder) override { folder_ = folder; }

 private:
  // Enters the alias in the map as the last step, so a refused open leaves it free for another
  // try. The file is read before the type is judged: a missing file with an unknown type gives
  // kMciFileNotFound.
  uint32_t OpenCommand(const std::vector<std::string>& words) {
    // open <file> type <type> alias <alias>
    if (words.size() != 6 || Lower(words[2]) != "type" || Lower(words[4]) != "alias") return kMciMissingParameter;
    const std::string type = Lower(words[3]);
    // Aliases are kept in lower case, so BGM and bgm name the same element.
    const std::string alias = Lower(words[5]);
    if (elements_.count(alias)) return kMciDuplicateAlias;
    std::vector<uint8_t> data;
    if (!ReadWholeFile(Resolve(words[1]), data)) return kMciFileNotFound;
    std::unique_ptr<Element> element;
    if (type == "sequencer") {
      if (data.size() < 4 || !std::equal(data.begin(), data.begin() + 4, "MThd")) return kMciInvalidFile;
      Synth& synth = SharedSynth();
      synth.SetBankMode(RequestedMidiBankMode());
      element = std::make_unique<SequencerElement>(synth.NewFilePlayer(std::move(data)));
    } else if (type == "mpegvideo") {
      std::unique_ptr<Mp3Stream> stream = Mp3Stream::FromMemory(std::move(data));
      if (!stream) return kMciInvalidFile;
      element = std::make_unique<MpegElement>(std::move(stream));
    } else {
      return kMciUnrecognizedKeyword;
    }
    Mixer().EnsureOutput();
    elements_[alias] = std::move(element);
    return kMciNoError;
  }

  // Absolute names pass unchanged, as do all names while no folder is set; otherwise folder
  // "music" and name "a.mid" give "music/a.mid".
  std::string Resolve(const std::string& name) const {
    if (name.empty() || name[0] == '/' || folder_.empty()) return name;
    return folder_ + "/" + name;
  }

  std::string folder_;
  std::map<std::string, std::unique_ptr<Element>> elements_;
};

std::unique_ptr<MediaDevice>& Current() {
  // Kept to the end of the process, like the mixer it feeds.
  static auto* device = new std::unique_ptr<MediaDevice>(NewMciInterpreter());
  return *device;
}

}  // namespace

std::unique_ptr<MediaDevice> NewMciInterpreter() { return std::make_unique<MciInterpreter>(); }

MediaDevice& Media() { return *Current(); }

std::unique_ptr<MediaDevice> ReplaceMediaDevice(std::unique_ptr<MediaDevice> device) {
  // Current() returns the slot itself. It is refilled right after the move, since Media()
  // dereferences it and it must not stay null.
  std::unique_ptr<MediaDevice> old = std::move(Current());
  Current() = device ? std::move(device) : NewMciInterpreter();
  return old;
}

}  // namespace plat
