/*
 * Plays a sound file through an mpv handle of its own, made at the first audible play and reused
 * afterwards. If the handle cannot be set up the sound stays silent, and the next play() tries
 * again. Plays of all sounds share one counter.
 */
#include "platform/media/SystemSound.hpp"

#include "platform/media/MpvLibrary.hpp"

#include <fstream>

#include "platform/media/Player.hpp"

namespace media {
namespace {

long g_plays = 0;

}  // namespace

fnd::Result<std::shared_ptr<SystemSound>> SystemSound::create(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || !std::ifstream(file).good())
    return fnd::failure(1, "no sound file at " + file.string());
  return std::shared_ptr<SystemSound>(new SystemSound(file));
}

SystemSound::~SystemSound() {
  if (mpv_) mpv::lib().terminate_destroy(mpv_);
}

void SystemSound::play() {
  // Counted before any check, so silent runs and failed set-ups count as well.
  ++g_plays;
  if (!Player::settings().audioOutput) return;
  if (!mpv_) {
    mpv_ = mpv::create();
    if (!mpv_) return;
    mpv::lib().set_option_string(mpv_, "vo", "null");
    mpv::lib().set_option_string(mpv_, "video", "no");
    // Keeps the handle running with no file loaded, ready for the next loadfile.
    mpv::lib().set_option_string(mpv_, "idle", "yes");
    mpv::lib().set_option_string(mpv_, "terminal", "no");
    if (mpv::lib().initialize(mpv_) < 0) {
      mpv::lib().terminate_destroy(mpv_);
      mpv_ = nullptr;
      return;
    }
  }
  const std::string path = file_.string();
  // "replace" stops a sound still playing, which makes a repeated play() start over.
  const char* command[] = {"loadfile", path.c_str(), "replace", nullptr};
  mpv::lib().command_async(mpv_, 0, command);
}

long SystemSound::playCount() {
  return g_plays;
}

void SystemSound::resetPlayCount() {
  g_plays = 0;
}

}  // namespace media
