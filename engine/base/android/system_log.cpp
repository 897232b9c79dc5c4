/*
 * Sends one log line to Android's system log after turning its level into a logcat priority; a
 * value outside the four named levels goes out as info.
 */
#include "engine/base/android/system_log.h"

#include <android/log.h>

namespace engine {

int systemLogPriority(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return ANDROID_LOG_DEBUG;
        case LogLevel::Info: return ANDROID_LOG_INFO;
        case LogLevel::Warning: return ANDROID_LOG_WARN;
        case LogLevel::Error: return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_INFO;
}

void writeToSystemLog(LogLevel level, const std::string& text) {
    __android_log_write(systemLogPriority(level), kSystemLogTag, text.c_str());
}

}  // namespace engine
