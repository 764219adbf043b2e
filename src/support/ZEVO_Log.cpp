/*
 * Empty bodies let callers keep their log calls without any effect.
 */
#include "src/support/ZEVO_Log.hpp"

void ZEVO_Log::DebugLog(const std::string& /*message*/) {}

void ZEVO_Log::UploadLog(const std::string& /*message*/) {}
