// The ride's stage, its intro and instructions, the touches and the end picture. The run itself
// (scrolling, roses, jumps) is in horse_riding_run.cpp.
#include "game/activities/horse/horse_riding.h"

#include <initializer_list>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/scene/layer.h"
#include "game/kit/kit.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {

const Vec2 kStripAt{512.f, 384.f};

}  // namespace

void Horse_Riding::updateGlobals() { XPosition = -953.74f; }

void Horse_Riding::buildStage() {
    buildLandscape();
    layOutRoses();
    buildDisplays();
    buildCharacters();
    buildInstructions();
    startIntro();
    Next_Button = addNextButton(this, 15);
}

nlohmann::json Horse_Riding::members() const {
    nlohmann::json out = ActivityFrame::members();
    out["Rose_Count"] = Rose_Count;
    out["Run_Sound_Id"] = Run_Sound_Id;
    return out;
}

// ---- the stage -------------------------------------------------------------------------------

void Horse_Riding::buildLandscape() {
    Sky_Back = addDesignSprite(this, "phase3bgsky.png", "Sky_Back", kStripAt);

    // A layer of its own with two strips side by side, the first centred on the screen; the
    // first strip's tag (0) says that neither has been moved yet.
    auto addStripLayer = [this](const char* layerName, const char* file, const char* firstName,
                                const char* secondName, engine::Sprite*& first, engine::Sprite*& second) {
        engine::Layer* layer = named(engine::Layer::create(), layerName);
        addChild(layer);
        first = addDesignSprite(layer, file, firstName, kStripAt);
        first->setTag(0);
        second = addDesignSprite(layer, file, secondName,
                                 {first->position().x + first->boundingBox().size.width, kStripAt.y});
        return layer;
    };
    Sky_Layer = addStripLayer("Sky_Layer", "phase3bgsky.png", "Sky_A", "Sky_B", Sky_A, Sky_B);
    Rock_Layer = addStripLayer("Rock_Layer", "phase3bgrock.png", "Rock_A", "Rock_B", Rock_A, Rock_B);
    Back_Tree_Layer = addStripLayer("Back_Tree_Layer", "phase3bgbacktree.png", "Back_Tree_A", "Back_Tree_B",
                                    Back_Tree_A, Back_Tree_B);

    // The trees and the grass move together in one layer: both A strips first, then both B.
    Ground_Layer = named(engine::Layer::create(), "Ground_Layer");
    addChild(Ground_Layer);
    Tree_A = addDesignSprite(Ground_Layer, "phase3bgtree.png", "Tree_A", kStripAt);
    Tree_A->setTag(0);
    Grass_A = addDesignSprite(Ground_Layer, "phase3bggrass.png", "Grass_A", kStripAt);
    Tree_B = addDesignSprite(Ground_Layer, "phase3bgtree.png", "Tree_B",
                             {Tree_A->position().x + Tree_A->boundingBox().size.width, kStripAt.y});
    Grass_B = addDesignSprite(Ground_Layer, "phase3bggrass.png", "Grass_B",
                              {Grass_A->position().x + Grass_A->boundingBox().size.width, kStripAt.y});
}

// The roses lie on a line to the right of the screen, 530 to 670 units apart, at random heights
// between 200 and 700; the seeded random source decides, so a seeded run lays them out the same.
void Horse_Riding::layOutRoses() {
    double base = 630.0;
    for (int i = 1; i <= kRoseCount; ++i) {
        const double u = engine::Random::unit();
        const double height = engine::Random::unit();
        const double gap = engine::Random::unit();
        Rose[i] = addSprite(this, "phase3rose.png", "Rose_" + std::to_string(i),
                            {static_cast<float>(base + 20.0 * u), static_cast<float>(200.0 + 500.0 * height)});
        setDesignScale(Rose[i], 0.8f);
        base += 550.0 + 100.0 * gap;
    }
}

void Horse_Riding::buildDisplays() {
    Progress_Frame = addDesignSprite(this, "phase3progressbar.png", "Progress_Frame", {512.f - 50.f, 720.f});
    Progress_Bar = named(engine::ProgressBar::create("phase3progressbarfill.png"), "Progress_Bar");
    Progress_Bar->setType(engine::ProgressBar::Type::Bar);
    Progress_Bar->setMidpoint({0.f, 0.5f});
    Progress_Bar->setBarChangeRate({1.f, 0.f});
    Progress_Bar->setPosition(512.f - 50.f, 720.f);
    Progress_Bar->setPercentage(0.f);
    addChild(Progress_Bar);

    Rose_Counter = addDesignSprite(this, "phase3rosecounting.png", "Rose_Counter", {850.f, 720.f});
    Score_Label = named(engine::Label::create("00", "coiny-regular.ttf", 32.f), "Score_Label");
    const engine::Size counter = Rose_Counter->contentSize();
    Score_Label->setPosition(counter.width / 2.f + 20.f, counter.height / 2.f + 5.f);
    Rose_Counter->addChild(Score_Label);
}

void Horse_Riding::buildCharacters() {
    Intro_Background = addDesignSprite(this, "phase3zoombackground.png", "Intro_Background", kStripAt);

    Horse_Anim = placeSkeleton(this, "Run_horse.json", "Run_horse.atlas", "Horse_Anim", {200.f, 50.f});
    Horse_Anim->setScale(0.45f);
    Horse_Anim->setVisible(false);
    restartIdles(Horse_Anim, 0, 3);
    mHelper::printAllAnimation(Horse_Anim);

    Ray = addSprite(this, "phase3ray.png", "Ray", kStripAt);
    Ray->setVisible(false);
    Big_Rose = addSprite(this, "phase3rose.png", "Big_Rose", kStripAt);
    Big_Rose->setVisible(false);

    // The rose-collecting body: hidden behind the sky, it jumps with the horse.
    Horse_Body = addHitArea(this, "Horse_img.png", "Horse_Body", {264.41f, 308.71f});
    Horse_Body->setScale(0.4f);

    Figure_Anim = placeSkeleton(this, "1.json", "1.atlas", "Figure_Anim", {512.f - 240.f, -120.f});
    Figure_Anim->setScale(1.2f);

    Prince_Anim = placeSkeleton(this, "prince.json", "prince.atlas", "Prince_Anim", {250.f, 120.f});
    Prince_Anim->setScale(0.6f);
    hidePrinceTreatment(Prince_Anim, {"Beard_2", "Hair_1", "Hair_2", "Dirt_1", "Dirt_2"});
    restartIdles(Prince_Anim, 1, 3);
    queueIdles(Figure_Anim, 1, 4);
}

void Horse_Riding::buildInstructions() {
    Black_Cover = addSprite(this, "Black.png", "Black_Cover", kStripAt);
    Black_Cover->setOpacity(0);

    Hint_Layer = named(engine::Layer::create(), "Hint_Layer");
    Hint_Layer->setScale(0.f);
    addChild(Hint_Layer);
    Hint_Panel = addSprite(Hint_Layer, "phase3hint.png", "Hint_Panel", kStripAt);
    // The close button in the panel's top-right corner.
    Hint_Close = addSprite(Hint_Layer, "phase3hintclose.png", "Hint_Close", {});
    const engine::Size panel = Hint_Panel->contentSize();
    const engine::Size close = Hint_Close->contentSize();
    Hint_Close->setPosition(512.f + panel.width / 2.f - close.width / 2.f, 384.f + panel.height / 2.f - close.height / 2.f);
}

// For 2 s the prince and the horse stand in the castle garden; then the screen goes black and the
// instructions grow in.
void Horse_Riding::startIntro() {
    Hint_Layer->runAction(act::seq({act::delay(2.f), act::scaleTo(0.2f, 1.f)}));
    Black_Cover->runAction(act::seq({act::delay(1.85f), act::fadeTo(0.15f, 255)}));
    Horse_Anim->runAction(act::seq({act::delay(2.f), act::show()}));
    for (engine::Node* intro : std::initializer_list<engine::Node*>{Prince_Anim, Figure_Anim, Intro_Background})
        intro->runAction(act::seq({act::delay(2.f), act::hide()}));
}

// ---- touches ---------------------------------------------------------------------------------

bool Horse_Riding::onTouchBegan(engine::Touch*) {
    if (Next_Button->boundingBox().containsPoint(Touch_Location)) {
        playTapSound();
        replaceWithScene("Phase4");
    }
    closeInstructions();
    jump();
    return true;
}

void Horse_Riding::onTouchEnded(engine::Touch*) {
    engine::logDebug("Horse_Body %.2f %.2f", Horse_Body->position().x, Horse_Body->position().y);
}

// The close button counts where it is drawn (through the instructions layer, which grows in and
// shrinks away), and only once the black cover is fully opaque and still: not while it fades in,
// and not after it has been used.
bool Horse_Riding::closeInstructions() {
    const Rect closeButton = Hint_Layer->nodeToParentTransform().applyToRect(Hint_Close->boundingBox());
    if (!closeButton.containsPoint(Touch_Location) || Black_Cover->opacity() != 255 ||
        Black_Cover->numberOfRunningActions() != 0)
        return false;
    playTapSound();
    Hint_Close->runAction(act::seq({act::scaleTo(0.2f, 0.8f), act::scaleTo(0.2f, 1.f)}));
    Hint_Layer->runAction(act::seq({act::delay(0.45f), act::scaleTo(0.5f, 0.f)}));
    Black_Cover->runAction(act::seq({act::delay(0.46f), act::fadeTo(0.3f, 0)}));
    scheduleOnce([this](float) { StartRun(); }, 1.f, "StartRun");
    return true;
}

// ---- the end ---------------------------------------------------------------------------------

void Horse_Riding::Idel() {
    for (engine::Layer* layer : {Rock_Layer, Sky_Layer, Back_Tree_Layer}) layer->stopAllActions();
    for (int i = 1; i <= kRoseCount; ++i) {
        Rose[i]->stopAllActions();
        Rose[i]->setVisible(false);
    }
    Sky_Back->setTag(kRideOver);
    restartIdles(Horse_Anim, 0, 3);
    scheduleOnce([this](float) { Complet(); }, 1.f, "Complet");
}

void Horse_Riding::cleanup() {
    stopLoopSound(Run_Sound_Id);
    ActivityFrame::cleanup();
}

Horse_Riding::~Horse_Riding() { stopLoopSound(Run_Sound_Id); }

void Horse_Riding::Complet() {
    stopLoopSound(Run_Sound_Id);
    // A jump just before the end left the resume running; there is nothing left to resume.
    unschedule("Play");
    playEffect("effect_clap_1.mp3");

    Figure_Anim->setScale(-1.2f, 1.2f);
    Figure_Anim->setPosition(1020.f, -150.f);
    for (engine::Node* shown :
         std::initializer_list<engine::Node*>{Intro_Background, Figure_Anim, Prince_Anim, Ray, Big_Rose})
        shown->setVisible(true);
    Horse_Anim->setVisible(false);

    Ray->runAction(act::forever(act::rotateBy(5.f, 360.f)));
    pulseNextButton(Next_Button, 0.1f);
}

}  // namespace game
