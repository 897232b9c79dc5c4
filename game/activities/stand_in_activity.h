// A placeholder for an activity that is not built yet: its background picture, the settings
// overlay and the Back key, so the storyline can be walked end to end meanwhile.
#pragma once

#include <string>

#include "game/kit/scene_frame.h"

namespace game {

class StandInActivity : public ActivityFrame {
public:
    // A scene showing the activity `className` with `backgroundFile`.
    static engine::Scene* createScene(const std::string& className, const std::string& backgroundFile);

    std::string typeName() const override { return className_; }

protected:
    void buildStage() override;

private:
    std::string className_;
    std::string backgroundFile_;
};

}  // namespace game
