// A host for headless runs: takes every bridge call and records it, in order, so that scripts
// and tests can see that the exit dialog or the share sheet was asked for.
#pragma once

#include <string>
#include <vector>

#include "game/app/host_bridge.h"

namespace game_harness {

class RecordingHostBridge : public game::HostBridge {
public:
    bool showExitDialog() override { return record("showExitDialog"); }
    bool showShareDialog() override { return record("ShowShareDailog"); }
    bool moreApps() override { return record("moreApps"); }

    // The host methods called so far, by their Java names.
    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    bool record(const char* method) {
        calls_.emplace_back(method);
        return true;
    }
    std::vector<std::string> calls_;
};

}  // namespace game_harness
