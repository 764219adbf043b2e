#pragma once

#include <string>

// Logging hooks kept for development builds: a debug line and a line meant for upload. Both
// are switched off; nothing is written, kept or sent.
class ZEVO_Log {
 public:
  static void DebugLog(const std::string& message);
  static void UploadLog(const std::string& message);
};
