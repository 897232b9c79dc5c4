// A test of the audio engine on a stand-in sound output: the engine reads its
// files from an in-memory pack and plays them through the output the test hands
// it, at full volumes and on the real clock, with the log captured rather than
// echoed. After the test the engine has its real output again and the files
// come from folders, for the other tests of the binary.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sound_output.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "memory_pack.h"

namespace platform_test {

class AudioOnOutputTest : public ::testing::Test {
protected:
  // Serves `files` (name to bytes) and plays through `output`.
  void useOutput(std::unique_ptr<engine::SoundOutput> output,
                 std::map<std::string, std::string> files) {
    engine::Log::setEcho(false);
    pack->files = std::move(files);
    engine::FileUtils::instance().setPackReader(pack);
    engine::FileUtils::instance().setSearchPaths({});
    audio.setOutput(std::move(output));
    audio.setEffectsVolume(1.0f);
    audio.setBackgroundMusicVolume(1.0f);
    audio.setVirtualClock(false);
    audio.clearRecord();
    engine::Log::clearCaptured();
  }
  void TearDown() override {
    audio.setOutput(nullptr);
    engine::FileUtils::instance().setPackReader(nullptr);
  }

  engine::AudioEngine &audio = engine::AudioEngine::instance();
  std::shared_ptr<MemoryPack> pack = std::make_shared<MemoryPack>();
};

} // namespace platform_test
