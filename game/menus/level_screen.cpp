/*
 * Builds a wide landscape on one scrolling layer and turns touches on it into drags or the choice
 * of an activity. buildScrollingMap makes that layer, so it has to run before the builders that
 * hang the entries and scenery on it, and Couple_Idel comes last because it needs the horse and
 * the couple. A touch starts in onTouchBegan, scrolls the layer in onTouchMoved, and in
 * onTouchEnded counts as a tap only if it ended where it began. A tap on an entry goes to choose,
 * which sets Selected_Level and schedules MoveToNext to replace the scene.
 */
#include "game/menus/level_screen.h"

#include <algorithm>
#include <limits>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/kit/kit.h"

namespace game {

using engine::Vec2;

// With iphonPos 0 the layer's x runs from -1364, the right end in view, to 116, the left end. Each
// unit of iphonPos takes one unit off both ends, so 50 gives -1314 to 66.
float LevelScreen::minScrollX() { return static_cast<float>(iphonPos) - 1364.f; }
float LevelScreen::maxScrollX() { return 116.f - static_cast<float>(iphonPos); }

void LevelScreen::buildStage() {
    // 1. Back from the wedding: the normal music again.
    if (IsBgChange) {
        IsBgChange = false;
        engine::AudioEngine::instance().playBackgroundMusic("OtherView.mp3", true);
    }

    Home_Button = addDesignSprite(this, "Home.png", "Home_Button", {50.f - iphonPos, 710.f}, 5);

    Map_Bg = addDesignSprite(this, "levelbackground_1.png", "Map_Bg", windowCenter());

    buildScrollingMap();
    buildBathEntry();
    buildWashEntry();
    queueIdles(Bath_Character);
    queueIdles(Dirty_Horse);
    buildRideAndWeddingEntries();
    buildArrowsAndScenery();
    Couple_Idel();
}

// The scrolling layer with its two tiles and glitter; the first visit of a run pans it.
void LevelScreen::buildScrollingMap() {
    Backgroud_Layer = named(engine::Layer::create(), "Backgroud_Layer");
    addChild(Backgroud_Layer, 0);

    // The two tiles overlap by 5 units.
    Map_Tile_1 = addDesignSprite(Backgroud_Layer, "levelbackground_1.png", "Map_Tile_1", {512.f, 384.f});
    Map_Tile_2 = addDesignSprite(Backgroud_Layer, "levelbackground_2.png", "Map_Tile_2",
                                 {512.f + Map_Tile_1->contentSize().width - 5.f, 384.f});
    if (engine::ParticleSystem* glitter = engine::ParticleSystem::create("Glitter2.plist")) {
        glitter->setPosition(512.f, 884.f);
        Backgroud_Layer->addChild(glitter, 0);
    }

    // The first visit of a run pans from the right end to the left end.
    if (IsFirst) {
        // Only a tap writes XPosition in this class, so a drag with no tap after it is not
        // remembered.
        Backgroud_Layer->setPositionX(XPosition);
    } else {
        IsFirst = true;
        Backgroud_Layer->setPositionX(minScrollX());
        // The pan lasts 1.6 s with its delay. Until it ends the layer has a running action, which
        // is what keeps the touch handlers from dragging the map or taking a tap.
        Backgroud_Layer->runAction(act::seq({act::delay(0.2f), act::moveTo(1.4f, {maxScrollX(), 0.f})}));
    }
}

// The bath's entry: the prince in his tub with rising bubbles.
void LevelScreen::buildBathEntry() {
    Bath_Character = placeSkeleton(Backgroud_Layer, "Bath_character.json", "Bath_character.atlas", "Bath_Character", {216.49f, 155.38f});
    Bath_Character->setScale(0.6f);
    Bath_Character->clearTracks();
    mHelper::hideSlot(Bath_Character, "Shadow_Tub");
    if (engine::ParticleSystem* bubbles = engine::ParticleSystem::create("BackGround_BBl_Particle.plist")) {
        bubbles->setPosVar({140.f, 0.f});
        bubbles->setTotalParticles(10);
        // As a child of the skeleton the emitter shares its 0.6 scale: on the map it sits about
        // 147 to the right of the skeleton's origin and 201 above it.
        bubbles->setPosition(245.28f, 335.08f);
        Bath_Character->addChild(bubbles);
    }
}

// The horse wash's entry: the stable with its swinging towel and a clean horse.
void LevelScreen::buildWashEntry() {
    Care_Back = addDesignSprite(Backgroud_Layer, "levelcareback.png", "Care_Back", {784.5f, 437.41f});

    Dirty_Horse = placeSkeleton(Backgroud_Layer, "Dirty_horse.json", "Dirty_horse.atlas", "Dirty_Horse", {807.52f, 302.63f});
    Dirty_Horse->setScale(0.4f);

    Care_Front = addDesignSprite(Backgroud_Layer, "levelcarefront.png", "Care_Front", {784.5f, 437.41f});

    Care_Towel = named(engine::Sprite::create("levelcaretowel.png"), "Care_Towel");
    setDesignScale(Care_Towel);
    Care_Towel->setAnchorPoint({0.5f, 0.95f});
    engine::Size front = Care_Front->contentSize();
    Care_Towel->setPosition(front.width - 32.f, front.height / 2.f + 40.f);
    Care_Front->addChild(Care_Towel);
    // The turns lead through -5, 0, 5 and back to 0 degrees, so the towel is upright after each
    // 1.2 s round and does not creep. The anchor near its top makes it swing as if hung.
    Care_Towel->runAction(act::forever(act::seq({act::rotateBy(0.3f, -5.f), act::rotateBy(0.3f, 5.f),
                                                 act::rotateBy(0.3f, 5.f), act::rotateBy(0.3f, -5.f)})));

    // The map shows a clean horse.
    for (int i = 1; i <= 17; ++i) mHelper::hideSlot(Dirty_Horse, "L_1_" + std::to_string(i));
    mHelper::hideSlot(Dirty_Horse, "Teeth_d");
    mHelper::hideSlot(Dirty_Horse, "scrub_dirt");
    // The horse wash starts with these mud patches and the tangled mane and tail showing; the
    // map's horse has none of them.
    for (const char* dirt : {"sponge_dirt", "sponge_dirt2", "scrub_dirt2", "cumb_Hair", "Cumb_tail"})
        mHelper::hideSlot(Dirty_Horse, dirt);
    for (int i = 1; i <= 35; ++i) mHelper::hideSlot(Dirty_Horse, std::to_string(i) + "_bubble");
}

// The ride's sign and horse, the wedding's sign and couple.
void LevelScreen::buildRideAndWeddingEntries() {
    Ride_Sign = addDesignSprite(Backgroud_Layer, "levelride.png", "Ride_Sign", {1401.27f, 463.37f});

    Level_Horse = placeSkeleton(Backgroud_Layer, "Level_Screen_Horse.json", "Level_Screen_Horse.atlas", "Level_Horse", {1375.89f, 224.76f});
    Level_Horse->setScale(0.5f);

    Wedding_Sign = addDesignSprite(Backgroud_Layer, "levelwedding.png", "Wedding_Sign", {2006.1f, 365.53f});

    Level_Couple = placeSkeleton(Backgroud_Layer, "Level_Screen.json", "Level_Screen.atlas", "Level_Couple", {2076.48f, 102.52f});
    Level_Couple->setScale(0.75f);
}

// The arrows over the four entries, and the swaying trees, bushes, leaf, the rock and the hay.
void LevelScreen::buildArrowsAndScenery() {
    const Vec2 arrowAt[5] = {{}, {106.98f, 176.84f}, {600.97f, 314.15f}, {1187.3f, 287.16f}, {1747.7f, 297.64f}};
    for (int i = 1; i <= 4; ++i) {
        Level_Arrow[i] = named(engine::Sprite::create(engine::formatString("Level_arrow%d.png", i)), "Level_Arrow", i);
        Level_Arrow[i]->setAnchorPoint({0.5f, 0.4f});
        Level_Arrow[i]->setPosition(arrowAt[i]);
        Backgroud_Layer->addChild(Level_Arrow[i]);
    }

    auto decoration = [this](const char* file, const char* name, Vec2 anchor, Vec2 at) {
        engine::Sprite* sprite = named(engine::Sprite::create(file), name);
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        Backgroud_Layer->addChild(sprite);
        return sprite;
    };
    Tree = decoration("leveltree.png", "Tree", {0.5f, 0.2f}, {1481.46f, -50.f});
    Bush_1 = decoration("levelbush.png", "Bush_1", {0.5f, 0.2f}, {2366.84f, 181.33f});
    Bush_2 = decoration("levelbush.png", "Bush_2", {0.5f, 0.2f}, {1750.19f, 88.49f});
    Leaf = decoration("levellef.png", "Leaf", {0.9f, 0.2f}, {2374.82f, 24.09f});
    Rock = decoration("levelrock.png", "Rock", {0.5f, 0.5f}, {0.f, 85.49f});
    // The rock does not sway, so it takes its design scale here; the other four get theirs from
    // the first scaleTo in swayDecoration.
    setDesignScale(Rock);

    for (engine::Node* swaying : {static_cast<engine::Node*>(Tree), static_cast<engine::Node*>(Bush_2),
                                  static_cast<engine::Node*>(Bush_1), static_cast<engine::Node*>(Leaf)})
        swayDecoration(swaying);

    Hay = addDesignSprite(Backgroud_Layer, "levelhay.png", "Hay", {855.75f, 110.95f});
    Hay->runAction(act::endless(act::seq({act::moveBy(0.5f, {-5.f, -30.f}), act::moveBy(0.5f, {5.f, 30.f}), act::delay(1.0f)})));
}

void LevelScreen::swayDecoration(engine::Node* decoration) {
    // One random delay in [1, 3) for both loops of this decoration.
    const float d = 1.f + 2.f * static_cast<float>(engine::Random::unit());
    const float sx = designScaleX(), sy = designScaleY();
    // The two loops share d but not their length: with d = 1.5 the stretch takes 2.5 s a round and
    // the rocking 2.3 s, so they drift apart by 0.2 s each time.
    decoration->runAction(act::endless(act::seq({act::delay(d), act::scaleTo(0.5f, sx, sy),
                                                 act::scaleTo(0.5f, sx, sy * 1.02f)})));
    decoration->runAction(act::endless(act::seq({act::delay(d), act::rotateBy(0.2f, -5.f), act::rotateBy(0.2f, 5.f),
                                                 act::rotateBy(0.2f, -5.f), act::rotateBy(0.2f, 5.f)})));
}

void LevelScreen::applyWideScreenLayout() {
    SceneFrame::applyWideScreenLayout();
    // The fixed background still covers the squeezed screen.
    Map_Bg->setScaleX(1.35f);
}

// Queues 500 animations for each skeleton, none of them looping, which allows a mix: the horse
// plays Happy_2 on even turns and a coin toss between Happy_EB and Idle on odd ones, while the
// couple repeats Idle, Idle, Idle_EB. Nothing here refills the queue once it is used up.
void LevelScreen::Couple_Idel() {
    Level_Horse->clearTracks();
    for (int i = 1; i <= 500; ++i) {
        if (i % 2 == 0) {
            Level_Horse->addAnimation(1, "Happy_2", false);
        } else {
            Level_Horse->addAnimation(1, (engine::Random::next() & 1u) ? "Happy_EB" : "Idle", false);
        }
        Level_Couple->addAnimation(0, i % 3 == 0 ? "Idle_EB" : "Idle", false);
    }
}

bool LevelScreen::onTouchBegan(engine::Touch*) {
    const Vec2 point = Touch_Location;
    engine::logDebug("began %.2f %.2f", point.x, point.y);
    // Only a touch that begins on the map can be a tap: until then no end point equals the
    // start, not even the start of an earlier touch.
    Drag_Start = Vec2(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
    // The button lies over the map, so it is tested first; a touch on it leaves Drag_Start at NaN
    // and does not set Is_Dragging, so it can neither scroll nor choose.
    if (Home_Button->boundingBox().containsPoint(point)) {
        playTapSound();
        Home_Button->runAction(act::seq({act::scaleTo(0.2f, designScaleX() * 0.8f, designScaleY() * 0.8f),
                                         act::toDesignScale(0.2f),
                                         act::call([this] { GottoBack(); })}));
    } else if (Map_Bg->boundingBox().containsPoint(point) && Backgroud_Layer->numberOfRunningActions() == 0) {
        Drag_Start = point;
        Drag_Last = point;
        Is_Dragging = true;
    }
    return true;
}

void LevelScreen::onTouchMoved(engine::Touch*) {
    if (!Is_Dragging) return;
    const float delta = Touch_Location.x - Drag_Last.x;
    float x = Backgroud_Layer->position().x + delta;
    // Drag_Last follows the finger even while the map is held at an end, so the map answers at
    // once when the finger turns back: with iphonPos 0 and x = 100, a move of 40 stops at 116, and
    // a move of -10 then gives 106.
    Drag_Last = Touch_Location;
    x = std::clamp(x, minScrollX(), maxScrollX());
    Backgroud_Layer->setPositionX(x);
    engine::logDebug("drag %.2f Backgroud_Layer x= %0.2f", delta, x);
}

void LevelScreen::onTouchEnded(engine::Touch* touch) {
    const Vec2 point = Touch_Location;
    // The entries' boxes are in the layer's coordinates, so the scroll has to be taken out: with
    // the layer at x -1364 a touch at x 637 becomes 2001, near the wedding sign at 2006.1.
    const Vec2 landscape = Backgroud_Layer->convertToNodeSpace(convertToWorldSpace(point));
    (void)touch;
    Is_Dragging = false;

    // A tap: the touch ended exactly where it began, and the map is not panning.
    if (point.distance(Drag_Start) != 0.f || Backgroud_Layer->numberOfRunningActions() != 0) return;

    XPosition = Backgroud_Layer->position().x;
    // Once an entry is chosen, further taps in the second before the scene changes only store the
    // scroll.
    if (Selected_Level != 0) return;

    struct EntryPick {
        engine::Node* picture;
        Vec2 burstAt;
    };
    // For entries 2 to 4 the sign or the stable front takes the tap, not the horse or the couple.
    // Where boxes overlap the lowest number wins, as the loop stops at its first hit.
    const EntryPick entries[5] = {
        {},
        {Bath_Character, Bath_Character->position() + Vec2(0.f, 100.f)},
        {Care_Front, Care_Front->position()},
        {Ride_Sign, Ride_Sign->position()},
        {Wedding_Sign, Wedding_Sign->position()},
    };
    for (int entry = 1; entry <= 4; ++entry) {
        if (entries[entry].picture->boundingBox().containsPoint(landscape) ||
            Level_Arrow[entry]->boundingBox().containsPoint(landscape)) {
            choose(entry, entries[entry].burstAt);
            return;
        }
    }
}

namespace {
const char* const kEntryActivity[5] = {nullptr, "Prince_Spa", "Horse_Clining", "Horse_Riding", "Phase4"};
}

void LevelScreen::choose(int entry, Vec2 burstAt) {
    // The burst hangs on the layer so that it moves with the map, which can still be dragged
    // during the wait.
    addSparkleBurst(Backgroud_Layer, burstAt, 80, meanDesignScale());
    Selected_Level = entry;
    scheduleOnce([this](float) { MoveToNext(); }, 1.0f, "MoveToNext");
    expectScene(kEntryActivity[entry]);
}

void LevelScreen::MoveToNext() {
    // Row 0 of the table is nullptr and 4 is its last index, so any other value has to stop here.
    if (Selected_Level < 1 || Selected_Level > 4) return;
    replaceWithScene(kEntryActivity[Selected_Level]);
}

void LevelScreen::GottoBack() { replaceWithScene("MainScreen"); }

void LevelScreen::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    // Stopped before the tap sound starts, which would otherwise be cut off with the rest.
    engine::AudioEngine::instance().stopAllEffects();
    playTapSound();
    GottoBack();
}

}  // namespace game
