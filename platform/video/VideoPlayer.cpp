#include "platform/video/VideoPlayer.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace video {

namespace {

// A "file://" URL or a plain path to a readable regular file.
bool IsReadableFile(const std::string& url) {
  constexpr std::string_view kFileScheme = "file://";
  std::string path = url.rfind(kFileScheme, 0) == 0 ? url.substr(kFileScheme.size()) : url;
  if (path.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || ec) return false;
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

}  // namespace

void VideoPlayer::Prepare() {
  prepared_ = false;
  playing_ = false;
  preparing_ = true;
}

void VideoPlayer::OnUpdate() {
  if (!preparing_) return;
  preparing_ = false;
  prepared_ = source == VideoSource::Url && IsReadableFile(url);
  // A file that cannot be opened is tried again on the next frame.
  if (!prepared_) preparing_ = true;
}

void VideoPlayer::Play() {
  if (prepared_) playing_ = true;
}

void VideoPlayer::Stop() { playing_ = false; }

std::string StreamingAssetsPath() { return std::string(CLIENT_RESOURCE_DIR) + "/StreamingAssets"; }

}  // namespace video
