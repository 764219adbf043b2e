#pragma once

#include <filesystem>
#include <memory>

#include "platform/foundation/Result.hpp"

struct mpv_handle;

namespace media {

// A short sound of the bundle, played through its own small engine and heard only when the
// process turned audio output on (Player::Settings); headless runs count the plays instead.
class SystemSound {
 public:
  // Refused when the file cannot be read.
  static fnd::Result<std::shared_ptr<SystemSound>> create(const std::filesystem::path& file);
  ~SystemSound();
  SystemSound(const SystemSound&) = delete;
  SystemSound& operator=(const SystemSound&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // Starts the sound from its beginning; a sound still playing starts again.
  void play();

  // Plays of every sound since the start or the last reset.
  static long playCount();
  static void resetPlayCount();

 private:
  explicit SystemSound(std::filesystem::path file) : file_(std::move(file)) {}

  std::filesystem::path file_;
  mpv_handle* mpv_ = nullptr;
};

}  // namespace media
