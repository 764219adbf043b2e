#pragma once

#include <string>

// The short sounds of the comment thread, from the application bundle. A missing file is
// logged and nothing plays.
class JSMessageSoundEffect {
 public:
  static void playSoundWithName(const std::string& name, const std::string& type);
  // "messageSent.aiff", after each comment sent.
  static void playMessageSentSound();
  // "messageReceived.aiff".
  static void playMessageReceivedSound();
};
