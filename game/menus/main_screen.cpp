/*
 * Builds the title screen, animates its entrance and answers touches on the title, the buttons and
 * the couple. Running actions double as locks: onTouchBegan acts only while the node it checks
 * runs none, so an entrance or an earlier press has to finish first. On the couple and the
 * background a plain delay, which shows nothing, does that job. Ideld brings the couple back to
 * its idles after the entrance and after a kiss.
 */
#include "game/menus/main_screen.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "game/kit/kit.h"

namespace game {

using engine::Vec2;

// The value equals LevelScreen::maxScrollX(), 116 with iphonPos 0, so the two have to change
// together. The visit that pans the map does not read it.
void MainScreen::updateGlobals() {
    // The level map starts at its left end next time.
    XPosition = static_cast<float>(116 - iphonPos);
}

void MainScreen::buildStage() {
    const float sx = designScaleX(), sy = designScaleY();

    Main_Bg = addDesignSprite(this, "mainbackground.png", "Main_Bg", windowCenter());

    // The title springs up from flat, then sways and breathes for the life of the scene.
    Title = named(engine::Sprite::create("title.png"), "Title");
    Title->setPosition(769.08f, 436.41f);
    Title->setAnchorPoint({0.5f, 0.1f});
    Title->setScale(sx, 0.f);
    addChild(Title, 0);
    playEffect("title.mp3");
    // The spring is over after 0.75 s, before the loops start at 1.0 s, so it and the breathing
    // never set the scale at the same time. Both loops take 1.2 s a round, and the turns add up to
    // zero, so the title ends each round upright.
    Title->runAction(act::seq({act::delay(0.3f), act::bounceOut(act::scaleTo(0.45f, sx, sy))}));
    Title->runAction(act::seq({act::delay(1.0f), act::endless(act::seq({act::rotateBy(0.3f, -8.f),
                                                                        act::rotateBy(0.3f, 8.f),
                                                                        act::rotateBy(0.3f, 8.f),
                                                                        act::rotateBy(0.3f, -8.f)}))}));
    Title->runAction(act::seq({act::delay(1.0f), act::endless(act::seq({act::scaleTo(0.6f, sx * 1.05f, sy * 1.08f),
                                                                        act::scaleTo(0.6f, sx, sy)}))}));

    Play_Button = named(engine::Sprite::create("play2.png"), "Play_Button");
    Play_Button->setPosition(783.55f, -300.f);
    setDesignScale(Play_Button, 0.4f);
    addChild(Play_Button, 0);

    const float heartRotation[5] = {0.f, -15.f, 0.f, 15.f, 25.f};
    for (int i = 1; i <= 4; ++i) {
        Kiss_Heart[i] = named(engine::Sprite::create("PlayArea_kiss_heart.png"), "Kiss_Heart", i);
        Kiss_Heart[i]->setPosition(545.45f, 277.18f);
        Kiss_Heart[i]->setAnchorPoint({0.5f, 0.2f});
        Kiss_Heart[i]->setScale(0.f);
        Kiss_Heart[i]->setRotation(heartRotation[i]);
        addChild(Kiss_Heart[i], 3);
    }

    // The play button's entrance: 1.8 s in all.
    Play_Button->runAction(act::seq({act::delay(0.5f),
                                     act::spawn({act::scaleTo(0.6f, sx, sy),
                                                 act::jumpTo(0.6f, {783.55f, 237.74f}, 300.f, 1)}),
                                     act::delay(0.2f), act::jumpBy(0.5f, {0.f, 0.f}, 80.f, 2)}));

    Play_Top = named(engine::Sprite::create("play1.png"), "Play_Top");
    engine::Size playSize = Play_Button->contentSize();
    Play_Top->setPosition(playSize.width / 2.f, playSize.height / 2.f - 20.f);
    Play_Button->addChild(Play_Top);
    // The 1.8 s delay lets the button's entrance end first. The small turns cancel out and the
    // last one is a full circle, so each round ends as it began.
    Play_Top->runAction(act::seq({act::delay(1.8f),
                                  act::endless(act::seq({act::rotateBy(0.12f, -10.f), act::rotateBy(0.12f, 10.f),
                                                         act::rotateBy(0.1f, 10.f), act::rotateBy(0.1f, -10.f),
                                                         act::rotateBy(1.2f, 360.f), act::delay(1.0f)}))}));

    Ray = named(engine::Sprite::create("mainray.png"), "Ray");
    Ray->setPosition(340.28f, 248.22f);
    Ray->setVisible(false);
    addChild(Ray, 0);
    Ray->runAction(act::forever(act::rotateBy(4.f, 360.f)));

    Couple = placeSkeleton(this, "Main_screen.json", "Main_screen.atlas", "Couple", {350.f, 15.f});
    Couple->setScale(0.65f);
    Couple->clearTracks();
    Couple->addAnimation(1, "Idle2", false);
    // Keeps the couple from being tapped until Ideld takes over at the same 2.67 s.
    Couple->runAction(act::delay(2.67f));
    scheduleOnce([this](float) { Ideld(); }, 2.67f, "Ideld");

    More_Apps = named(engine::Sprite::create("Moreapps.png"), "More_Apps");
    More_Apps->setPosition(965.78f + iphonPos, 792.37f);
    setDesignScale(More_Apps);
    More_Apps->setAnchorPoint({0.15f, 0.95f});
    addChild(More_Apps, 1);

    Sound_Button = named(engine::Sprite::create(soundButtonImage()), "Sound_Button");
    Sound_Button->setPosition(57.75f - iphonPos, 573.19f);
    Music_Button = named(engine::Sprite::create(musicButtonImage()), "Music_Button");
    Music_Button->setPosition(57.25f - iphonPos, 699.48f);
    for (engine::Sprite* button : {Sound_Button, Music_Button}) {
        // The buttons grow from nothing; the entrance takes 1.4 s, and taps on them are ignored
        // until it ends.
        button->setScale(0.f);
        addChild(button, 1);
        button->runAction(act::seq({act::delay(0.8f), act::easeOut(act::scaleTo(0.6f, sx, sy), 0.3f)}));
    }

    applyEffectsVolume();
    applyMusicVolume();
}

bool MainScreen::onTouchBegan(engine::Touch*) {
    const Vec2 point = Touch_Location;

    // The title does not end the handler: the same touch may also press a button.
    if (Title->boundingBox().containsPoint(point) && Main_Bg->numberOfRunningActions() == 0) launchHearts();

    // From here on a touch presses one thing at most, the first hit in this order.
    if (Play_Button->boundingBox().containsPoint(point) && Play_Button->numberOfRunningActions() == 0) {
        engine::AudioEngine::instance().stopAllEffects();
        playEffect("button Click.mp3");
        Play_Button->runAction(act::seq({act::scaleTo(0.2f, 0.8f), act::scaleTo(0.2f, 1.0f), act::call([this] { GotoPlay(); })}));
        expectNextScene(this);
        // The turn lasts as long as the squeeze, 0.4 s, so the circle closes as GotoPlay is
        // called.
        Play_Button->runAction(act::rotateBy(0.4f, 360.f));
        return true;
    }
    if (Sound_Button->boundingBox().containsPoint(point) && Sound_Button->numberOfRunningActions() == 0) {
        toggleSound();
        return true;
    }
    if (Music_Button->boundingBox().containsPoint(point) && Music_Button->numberOfRunningActions() == 0) {
        toggleMusic();
        return true;
    }
    if (Couple->boundingBox().containsPoint(point) && Couple->numberOfRunningActions() == 0) kiss();
    return true;
}

void MainScreen::launchHearts() {
    // The title's own loops never end, so its running actions cannot serve as the lock; this delay
    // on the background does. Its 2.5 s outlast the hearts, which are done after 0.3 + 2 x 0.9 =
    // 2.1 s.
    Main_Bg->runAction(act::delay(2.5f));
    playEffect("title.mp3");
    const Vec2 from = Title->position();
    for (int i = 1; i <= 4; ++i) {
        // The hearts fan out 130 apart: from a title at x 769.08 they fly to x 549.08, 679.08,
        // 809.08 and 939.08. The moveTo of 0 s puts each one back at the title for its second
        // flight.
        const Vec2 to(from.x - 220.f + 130.f * static_cast<float>(i - 1), 600.f);
        Kiss_Heart[i]->runAction(act::seq({act::delay(0.3f),
                                           act::repeat(act::seq({act::toDesignScale(0.1f),
                                                                 act::delay(0.8f), act::scaleTo(0.f, 0.f)}), 2)}));
        Kiss_Heart[i]->runAction(act::seq({act::delay(0.3f),
                                           act::repeat(act::seq({act::moveTo(0.f, from), act::moveTo(0.8f, to)}), 2)}));
    }
}

void MainScreen::toggleSound() {
    // The tap sound starts before the volume changes, so muting still clicks.
    playTapSound();
    Sound_Button->runAction(act::seq({act::scaleTo(0.2f, 0.8f), act::scaleTo(0.2f, 1.0f)}));
    toggleSoundMute();
    // Set after the toggle, because the picture depends on the new state.
    Sound_Button->setTexture(soundButtonImage());
}

void MainScreen::toggleMusic() {
    playTapSound();
    Music_Button->runAction(act::seq({act::scaleTo(0.2f, 0.8f), act::scaleTo(0.2f, 1.0f)}));
    toggleMusicMute();
    Music_Button->setTexture(musicButtonImage());
}

void MainScreen::kiss() {
    // Holds off another kiss for 2.6 s, when Ideld is due. The ray shows from 0.2 s to 2.3 s, so
    // it is gone before the idles return.
    Couple->runAction(act::delay(2.6f));
    Kiss_Sound_Id = playEffect("sounds_standard_soundkiss.mp3");
    scheduleOnce([this](float) { Ideld(); }, 2.6f, "Ideld");
    Couple->clearTracks();
    Ray->runAction(act::seq({act::delay(0.2f), act::show(), act::delay(2.1f), act::hide()}));
    Couple->addAnimation(0, "Tap", false);
}

void MainScreen::onTouchEnded(engine::Touch*) {
    engine::logDebug("Ray %.2f %.2f", Ray->position().x, Ray->position().y);
}

void MainScreen::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    playTapSound();
    exitPopUp();
}

void MainScreen::GotoPlay() { replaceWithScene(kLevelMap); }

void MainScreen::Ideld() {
    // A kiss sound still playing after 2.6 s ends here, together with its animation.
    engine::AudioEngine::instance().stopEffect(Kiss_Sound_Id);
    queueIdles(Couple);
}

}  // namespace game
