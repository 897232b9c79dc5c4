/*
 * Filters log lines by level, prints them and keeps the newest in a bounded capture. The
 * printf-style helpers check the level, format the text and pass the finished string to
 * Log::write, which prints and stores it under one mutex. Settings and lines share a single
 * LogState, built on first use, which is when the environment is read.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#ifdef __ANDROID__
#include "engine/base/android/system_log.h"
#endif

namespace engine {
namespace {

struct LogState {
    // Hosts may log from their own threads (a JNI call, a file writer); the capture is shared.
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    bool minimumFromEnvironment = false;
    bool echo = true;
    std::vector<LogLine> lines;

    LogState() {
        // An unknown name leaves the minimum at Info and the flag false. Matching is exact, so
        // "Debug" is not a level here.
        if (const char* env = std::getenv("GAME_LOG_LEVEL")) minimumFromEnvironment = parseLogLevel(env, minimum);
        // Test runs set GAME_LOG_QUIET so that expected error lines do not flood their output;
        // the lines are still captured.
        if (const char* quiet = std::getenv("GAME_LOG_QUIET")) echo = *quiet == '\0' || std::strcmp(quiet, "0") == 0;
    }
};

LogState& state() {
    // Built on the first call, so logging also works from another file's static initialisers.
    static LogState s;
    return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

bool parseLogLevel(const std::string& name, LogLevel& level) {
    // Comparing against logLevelName keeps reading and writing in step; a new level must be added
    // to this list as well as to the switch.
    for (LogLevel candidate : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == logLevelName(candidate)) {
            level = candidate;
            return true;
        }
    }
    return false;
}

void Log::setMinimumLevel(LogLevel level) { state().minimum = level; }
bool Log::minimumLevelFromEnvironment() { return state().minimumFromEnvironment; }
void Log::setEcho(bool echo) { state().echo = echo; }

void Log::write(LogLevel level, const std::string& text) {
    LogState& s = state();
    // Relies on LogLevel being declared from least to most severe.
    if (level < s.minimum) return;
    // Held over both printing and storing, so the printed order and the captured order agree.
    std::lock_guard<std::mutex> lock(s.mutex);
#ifdef __ANDROID__
    if (s.echo) writeToSystemLog(level, text);
#else
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", logLevelName(level), text.c_str());
#endif
    // Erasing from the front moves every line behind it, so it is done in batches: at 10000 lines
    // the oldest 1000 go, and the next 1000 writes erase nothing.
    if (s.lines.size() >= kCaptureLimit) s.lines.erase(s.lines.begin(), s.lines.begin() + kCaptureLimit / 10);
    s.lines.push_back({level, text});
}

std::vector<LogLine> Log::captured() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().lines;
}

std::optional<LogLine> Log::firstCapturedAtLeast(LogLevel level) {
    std::lock_guard<std::mutex> lock(state().mutex);
    for (const LogLine& line : state().lines)
        if (line.level >= level) return line;
    return std::nullopt;
}
void Log::clearCaptured() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().lines.clear();
}

bool Log::contains(const std::string& fragment) {
    std::lock_guard<std::mutex> lock(state().mutex);
    for (const LogLine& line : state().lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::string formatStringV(const char* format, va_list args) {
    va_list copy;
    // Each vsnprintf call uses up its va_list, so measuring runs on a copy and `args` stays fresh
    // for the real pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero is an empty result and a negative count an encoding error; both give an empty string.
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    // The count leaves out the terminator: for "abc" n is 3 and the size passed is 4, the last
    // byte falling on the string's own terminator.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = formatStringV(format, args);
    va_end(args);
    return s;
}

// A macro because va_start must run inside the variadic function itself. Testing the level first
// spares dropped lines the cost of formatting.
#define ENGINE_LOG_AT(level)                              \
    if (level < state().minimum) return;                  \
    va_list args;                                         \
    va_start(args, format);                               \
    std::string text = formatStringV(format, args);       \
    va_end(args);                                         \
    Log::write(level, text);

void logDebug(const char* format, ...) { ENGINE_LOG_AT(LogLevel::Debug) }
void logInfo(const char* format, ...) { ENGINE_LOG_AT(LogLevel::Info) }
void logWarning(const char* format, ...) { ENGINE_LOG_AT(LogLevel::Warning) }
void logError(const char* format, ...) { ENGINE_LOG_AT(LogLevel::Error) }

#undef ENGINE_LOG_AT

}  // namespace engine
