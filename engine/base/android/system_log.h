// On an Android device the log's lines go to the system log (logcat) rather than to standard
// error, which goes nowhere there: each line under the tag "game", at the priority of its level.
#pragma once

#include <string>

#include "engine/base/log.h"

namespace engine {

inline constexpr const char* kSystemLogTag = "game";

// The system log's priority for a level (ANDROID_LOG_DEBUG ... ANDROID_LOG_ERROR).
int systemLogPriority(LogLevel level);

// Writes one line; the text is written as it is, never read as a format.
void writeToSystemLog(LogLevel level, const std::string& text);

}  // namespace engine
