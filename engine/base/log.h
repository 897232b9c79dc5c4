// The platform log: levelled lines to stderr (on an Android device: to the system log, tag
// "game"), and a capture that tests and the harness read.
#pragma once

#include <cstdarg>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);
// "debug", "info", "warning" or "error" (as logLevelName writes them) to a level; false for
// anything else, leaving `level` alone.
bool parseLogLevel(const std::string& name, LogLevel& level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // Lines below this level are dropped, neither printed nor captured. The default is Info, or
    // the level the environment's GAME_LOG_LEVEL names (debug, info, warning, error; another
    // value is ignored); hosts set it from their --log-level flag.
    static void setMinimumLevel(LogLevel level);
    // True when GAME_LOG_LEVEL named a level (a host then leaves its own default aside).
    static bool minimumLevelFromEnvironment();
    // When false, lines are only captured, not printed (tests use this to keep output short).
    // Starts false when the environment sets GAME_LOG_QUIET (to anything but 0).
    static void setEcho(bool echo);

    // Safe from any thread.
    static void write(LogLevel level, const std::string& text);

    // A copy of the lines captured since the last `clearCaptured()`, oldest first; at most
    // `kCaptureLimit` are kept, the oldest dropped first. Safe from any thread, also while others
    // log: the copy is taken under the capture's lock and later lines do not change it.
    static std::vector<LogLine> captured();
    // The first captured line at `level` or above, if any (without copying the capture).
    static std::optional<LogLine> firstCapturedAtLeast(LogLevel level);
    static void clearCaptured();
    static bool contains(const std::string& fragment);

    static constexpr std::size_t kCaptureLimit = 10000;
};

// printf-style helpers.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringV(const char* format, va_list args);

}  // namespace engine
