#pragma once
// The engine's video player: opens a local file by URL, reports when it is prepared, plays.
// No decoder is linked: preparing checks that the file can be read; frames are not produced.
#include <string>

#include "platform/engine/Component.h"

namespace video {

enum class VideoSource { VideoClip, Url };

class VideoPlayer : public engine::Component {
 public:
  VideoSource source = VideoSource::VideoClip;
  std::string url;
  bool isLooping = false;

  // Starts preparing the current URL; the result is known from the next frame on.
  void Prepare();
  bool IsPrepared() const { return prepared_; }
  void Play();
  bool IsPlaying() const { return playing_; }
  void Stop();

 protected:
  void OnUpdate() override;

 private:
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
};

// The folder of files installed beside the application (resources/StreamingAssets).
std::string StreamingAssetsPath();

}  // namespace video
