#include "game/kit/setting_panel.h"

#include <cmath>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/menu.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game/kit/actions.h"
#include "game/kit/design_space.h"
#include "game/kit/globals.h"
#include "game/kit/mute_state.h"
#include "game/kit/navigation.h"
#include "game/kit/sounds.h"

namespace game {
namespace {

// How each button travels out: the delay before it moves and its step (four steps in all).
struct Fold {
    float delay;
    float step;
};
constexpr Fold kShareFold{0.05f, 112.f};
constexpr Fold kMusicFold{0.1f, 84.f};
constexpr Fold kSoundFold{0.15f, 56.f};
constexpr Fold kLevelFold{0.2f, 28.f};

// Delay, show, then two hops up and two dips along the row (0.8 s of travel); folding in goes
// back the same way and hides the button.
engine::Action* foldMotion(const Fold& fold, bool out) {
    const float step = (out ? fold.step : -fold.step) * designScaleX();
    const float height = 25.f * designScaleY();
    std::vector<engine::Action*> steps = {act::delay(fold.delay)};
    if (out) steps.push_back(act::show());
    for (int i = 0; i < 2; ++i) {
        steps.push_back(act::jumpBy(0.2f, {step, 0.f}, height, 1));
        steps.push_back(act::jumpBy(0.2f, {step, 0.f}, -height, 1));
    }
    if (!out) steps.push_back(act::hide());
    return engine::Sequence::create(steps);
}

// A screenshot is being written. The picture is one file for the whole process, so a second
// share tap does not start a second write of it while the first is under way: two writers of
// one file could leave a broken picture, or hand the host a file still being written.
bool screenshotInFlight = false;

// The share picture looks like the screen: as high as the design space and as wide as the
// window's proportions make it (1024 x 768 on a 4:3 screen, 1365 x 768 on 16:9). On a wide
// screen the scene is squeezed into the design space and the window stretches it back; the
// picture stretches it back the same way, so that nothing in it comes out narrower than shown.
engine::Size sharePictureSize(engine::Size design) {
    const engine::View* view = engine::Director::instance().view();
    const engine::Size frame = view ? view->frameSize() : design;
    if (frame.width <= 0.f || frame.height <= 0.f) return design;
    const double width = std::floor(double(design.height) * frame.width / frame.height);
    return {static_cast<float>(width), std::floor(design.height)};
}

}  // namespace

Setting_panel* Setting_panel::create() { return engine::createNode<Setting_panel>(); }

bool Setting_panel::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size window = windowSize();
    Is_Landscape = window.width > window.height;

    auto item = [this](const char* file, int tag, const char* name) {
        engine::MenuItemImage* made =
            engine::MenuItemImage::create(file, file, [this](engine::MenuItem* tapped) { menuItemFunction(tapped); });
        made->setTag(tag);
        made->setName(name);
        return made;
    };
    Setting_Item = item("Setting.png", kSettingTag, "Setting_Item");
    Level_Item = item("Level.png", kLevelTag, "Level_Item");
    Sound_Item = item(soundButtonImage(), kSoundTag, "Sound_Item");
    Share_Item = item("Share.png", kShareTag, "Share_Item");
    Music_Item = item(musicButtonImage(), kMusicTag, "Music_Item");

    // Relative to the menu, whose origin is the window centre.
    engine::Vec2 gear = Is_Landscape ? engine::Vec2(-470.f - iphonPos, 332.f) : engine::Vec2(-320.f, 465.f + iphonPos);
    if (isIphone5) gear = engine::Vec2(-460.f - iphonPos, 325.f);
    gear = engine::Vec2(gear.x * designScaleX(), gear.y * designScaleY());
    for (engine::MenuItemImage* each : {Setting_Item, Level_Item, Sound_Item, Music_Item, Share_Item}) {
        each->setPosition(gear);
        setDesignScale(each);
    }
    Music_Item->setVisible(false);

    // The gear comes last: drawn on top and tested first.
    Panel_Menu = engine::Menu::create({Level_Item, Sound_Item, Music_Item, Share_Item, Setting_Item});
    Panel_Menu->setName("Panel_Menu");
    addChild(Panel_Menu);

    applyEffectsVolume();
    applyMusicVolume();
    setButtonsEnabled(false);
    return true;
}

void Setting_panel::setItemImage(engine::MenuItemImage* item, const char* file) {
    item->setNormalImage(file);
    item->setSelectedImage(file);
}

void Setting_panel::setButtonsEnabled(bool enabled) {
    for (engine::MenuItemImage* each : {Level_Item, Sound_Item, Music_Item, Share_Item}) each->setEnabled(enabled);
}

void Setting_panel::foldOut() {
    Share_Item->runAction(foldMotion(kShareFold, true));
    Music_Item->runAction(foldMotion(kMusicFold, true));
    Sound_Item->runAction(foldMotion(kSoundFold, true));
    Level_Item->runAction(foldMotion(kLevelFold, true));
}

void Setting_panel::foldIn() {
    Share_Item->runAction(foldMotion(kShareFold, false));
    Music_Item->runAction(foldMotion(kMusicFold, false));
    Sound_Item->runAction(foldMotion(kSoundFold, false));
    // The level button may be pulsing: end the pulse and give it its size back first.
    Level_Item->stopAllActions();
    setDesignScale(Level_Item);
    Level_Item->runAction(foldMotion(kLevelFold, false));
}

// Ends a fold-in that is still under way where it would have ended: every button hidden and
// stacked under the gear at its own size. A fold-out started on top of a running fold-in would
// add its jumps to the fold-in's and leave the buttons off their places and hidden.
void Setting_panel::finishFoldIn() {
    for (engine::MenuItemImage* each : {Level_Item, Sound_Item, Music_Item, Share_Item}) {
        each->stopAllActions();
        each->setPosition(Setting_Item->position());
        setDesignScale(each);
        each->setVisible(false);
    }
}

void Setting_panel::bounce(engine::MenuItem* item) {
    item->runAction(act::seq({act::scaleTo(0.2f, meanDesignScale() * 1.2f),
                              act::toDesignScale(0.2f)}));
}

void Setting_panel::menuItemFunction(engine::MenuItem* item) {
    // A fold (or the sound button's bounce) is under way.
    if (Sound_Item->numberOfRunningActions() > 0) return;
    playTapSound();

    const int tag = item->tag();
    if (tag == kSettingTag) {
        if (Share_Item->numberOfRunningActions() > 0) return;
        bounce(Setting_Item);
        if (Is_Open == 0) {
            foldOut();
            setButtonsEnabled(true);
            Is_Open = 1;
        } else {
            setButtonsEnabled(false);
            foldIn();
            Is_Open = 0;
        }
        return;
    }

    switch (tag) {
        case kLevelTag: {
            engine::AudioEngine::instance().stopAllEffects();
            playTapSound();
            Level_Item->stopAllActions();
            Level_Item->setScale(meanDesignScale() * 0.8f);
            bounce(Level_Item);
            // From a pushed scene too: the map is then the only scene, nothing stays below.
            fadeAllToScene(kLevelMap, 1.0f);
            break;
        }
        case kSoundTag:
            bounce(Sound_Item);
            toggleSound();
            break;
        case kMusicTag:
            bounce(Music_Item);
            toggleMusic();
            break;
        case kShareTag:
            bounce(Share_Item);
            takeScreenshotAndShare();
            break;
        default:
            break;
    }
}

void Setting_panel::toggleSound() {
    toggleSoundMute();
    setItemImage(Sound_Item, soundButtonImage());
}

void Setting_panel::toggleMusic() {
    toggleMusicMute();
    setItemImage(Music_Item, musicButtonImage());
}

void Setting_panel::takeScreenshotAndShare() {
    if (screenshotInFlight) {
        engine::logInfo("share: %s is still being written; this tap shares nothing more", kScreenshotFile);
        return;
    }
    engine::Renderer* renderer = engine::Renderer::current();
    const engine::Size window = windowSize();
    const engine::Size picture = sharePictureSize(window);
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(picture.width), static_cast<int>(picture.height));
    if (!renderer || !target || !parent()) {
        engine::logError("share: no screenshot could be made");
        return;
    }
    target->setPosition(windowCenter());
    // The whole design space over the whole picture, as the window shows it.
    target->setVirtualViewport({0.f, 0.f}, engine::Rect(0.f, 0.f, window.width, window.height),
                               engine::Rect(0.f, 0.f, picture.width, picture.height));

    // The scene as the child sees it, without the panel's buttons.
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    Panel_Menu->setVisible(false);
    target->drawNode(parent());
    Panel_Menu->setVisible(true);
    target->end();

    engine::FileUtils& files = engine::FileUtils::instance();
    engine::logInfo("Path is => %s", files.writablePath().c_str());
    const std::string path = files.writablePath() + kScreenshotFile;
    // The target stays alive until its pixels have been taken.
    engine::RefPtr<engine::RenderTexture> keep(target);
    screenshotInFlight = true;
    // The completion runs on the main thread, also when this panel's scene has gone meanwhile.
    target->saveToFile(path, [keep](bool ok, const std::string& written) {
        screenshotInFlight = false;
        // Sharing a picture that was never written would tell the host a failure was a success.
        if (!ok) {
            engine::logError("share: %s could not be written; nothing is shared", written.c_str());
            return;
        }
        shareImage();
    });
    renderer->flush();
}

void Setting_panel::OpenSettingPanel() {
    if (Auto_Opened) return;
    const float mean = meanDesignScale();
    if (Is_Open == 0) {
        if (Sound_Item->numberOfRunningActions() > 0) finishFoldIn();
        foldOut();
        setButtonsEnabled(true);
        Is_Open = 1;
        Auto_Opened = true;
        Level_Item->runAction(act::forever(act::seq({act::scaleTo(0.2f, mean * 0.7f), act::scaleTo(0.2f, mean)})));
    } else {
        Auto_Opened = true;
        Level_Item->runAction(act::forever(act::seq({act::scaleTo(0.2f, mean * 0.7f), act::scaleTo(0.2f, mean * 0.8f)})));
    }
}

}  // namespace game
