#include "hosts/desktop/recorded_session.h"

#include <utility>

#include "engine/platform/file_utils.h"
#include "hosts/desktop/desktop_bridge.h"
#include "harness/game/game_harness.h"
#include "harness/platform_harness.h"

namespace desktop {

RecordedSession::RecordedSession(engine::Application& application, std::string scriptPath, std::string dumpPath)
    : scriptPath_(std::move(scriptPath)), dumpPath_(std::move(dumpPath)), recorder_(script_), harness_(application) {}

RecordedSession::~RecordedSession() { installHostBridge(nullptr); }

std::unique_ptr<RecordedSession> RecordedSession::open(engine::Application& application,
                                                       const std::string& scriptPath, const std::string& dumpPath,
                                                       std::string& error) {
    std::unique_ptr<RecordedSession> session(new RecordedSession(application, scriptPath, dumpPath));
    session->script_.open(scriptPath, std::ios::binary | std::ios::trunc);
    if (!session->script_) {
        error = "cannot open '" + scriptPath + "' for writing";
        return nullptr;
    }
    // The headless host's platform: effects end by their decoded length on the frame clock, and
    // the dump has its `audio` and `log` sections. The asset root is the one already set.
    harness::installPlatform(session->harness_, engine::FileUtils::instance().assetRoot());
    // The game's dump sections; the bridge the game talks to stays the desktop's, which also
    // tells the journal of every call.
    game_harness::installGame(session->harness_, session->journal_);
    installHostBridge(&session->journal_);
    return session;
}

bool RecordedSession::launch(engine::Size windowSize, uint32_t seed) {
    std::string name = scriptPath_;
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    recorder_.writeHeader(seed, windowSize, name);
    harness_.setWindowSize(windowSize);
    harness_.setSeed(seed);
    return harness_.launch();
}

bool RecordedSession::finish(std::string& error) {
    recorder_.finish(harness_);
    script_.close();
    bool ok = true;
    if (script_.fail()) {
        error = "writing '" + scriptPath_ + "' failed";
        ok = false;
    }
    std::string dumpError;
    if (!dumpPath_.empty() && !harness_.writeDump(dumpPath_, dumpError)) {
        error += (ok ? "" : "; ") + dumpError;
        ok = false;
    }
    return ok;
}

}  // namespace desktop
