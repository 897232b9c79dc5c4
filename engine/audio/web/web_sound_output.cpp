#include <memory>

#include "engine/audio/sound_output.h"
#include "engine/audio/web/web_sound_output.h"

namespace engine {

std::unique_ptr<SoundOutput> createPlatformSoundOutput() { return std::make_unique<WebSoundOutput>(); }

}  // namespace engine
