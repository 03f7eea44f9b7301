#pragma once
// Sound data: 16-bit PCM samples, mono or stereo, at a sample rate. Clips come from WAV or Ogg
// Vorbis files under the resource roots ("Sounds/Click" is resources/Sounds/Click.wav, or
// Click.ogg where a WAV is not there: the web page ships its sounds compressed) or from code.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> interleaved);

  const std::string& name() const { return name_; }  // the resource name ("Click")
  int frequency() const { return frequency_; }       // samples per second
  int channels() const { return channels_; }
  int samples() const { return samples_; }  // per channel
  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0; }
  const std::vector<int16_t>& data() const { return data_; }  // interleaved
  uint64_t serial() const { return serial_; }

  // Decodes a RIFF WAVE file: PCM 8, 16, 24 or 32 bits, or 32-bit float; one or two channels.
  // Anything else gives nullptr and the reason in *error.
  static std::shared_ptr<AudioClip> fromWav(const std::vector<uint8_t>& bytes, std::string name,
                                            std::string* error = nullptr);
  // Decodes an Ogg Vorbis file (one or two channels) to 16-bit PCM; nullptr and the reason in
  // *error for anything else.
  static std::shared_ptr<AudioClip> fromOgg(const std::vector<uint8_t>& bytes, std::string name,
                                            std::string* error = nullptr);
  // The clip at a resource path (".wav", else ".ogg"). A missing file gives nullptr quietly; a
  // damaged one gives nullptr and logs "ERROR: <file>: <reason>".
  static std::shared_ptr<AudioClip> load(std::string_view resourcePath);
  // Every clip directly in a resource folder ("Sounds"), WAV and Ogg alike, in name order;
  // damaged ones are logged and left out.
  static std::vector<std::shared_ptr<AudioClip>> loadFolder(std::string_view folder);

 private:
  std::string name_;
  int frequency_;
  int channels_;
  int samples_;
  std::vector<int16_t> data_;
  uint64_t serial_;
};

// Encodes 16-bit PCM as a WAV file (the sound generator and tests write clips with it).
std::vector<uint8_t> encodeWav(int frequency, int channels, const std::vector<int16_t>& interleaved);

}  // namespace engine
