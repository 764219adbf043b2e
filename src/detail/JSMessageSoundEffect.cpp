/*
 * Plays bundled sounds by name, loading each file on first use and replaying the kept object
 * afterwards. The two message methods only supply file names to playSoundWithName, which owns the
 * store.
 */
#include "src/detail/JSMessageSoundEffect.hpp"

#include <iostream>
#include <map>
#include <memory>

#include "platform/foundation/AppHome.hpp"
#include "platform/media/SystemSound.hpp"

void JSMessageSoundEffect::playSoundWithName(const std::string& name, const std::string& type) {
  // Sounds are made once per file and kept, as the platform keeps a registered system sound.
  static std::map<std::string, std::shared_ptr<media::SystemSound>> sounds;
  const auto path = fnd::AppHome::bundleResource(name + "." + type);
  auto it = sounds.find(path.string());
  if (it == sounds.end()) {
    // A failed load is not stored, so the next call for the same file tries again and logs again.
    auto sound = media::SystemSound::create(path);
    if (!sound) {
      std::cerr << "Error: audio file not found at path: " << path.string() << "\n";
      return;
    }
    it = sounds.emplace(path.string(), *sound).first;
  }
  it->second->play();
}

void JSMessageSoundEffect::playMessageSentSound() {
  playSoundWithName("messageSent", "aiff");
}

void JSMessageSoundEffect::playMessageReceivedSound() {
  playSoundWithName("messageReceived", "aiff");
}
