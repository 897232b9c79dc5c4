#include "game/activities/horse/horse_zoom.h"

#include <tuple>
#include <utility>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "game/kit/kit.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {

// Entry 0 is a filler, so that index i here matches Leg_Dumy[i] and the loops can run from 1 to
// kCheckCount. Adding or removing a point means changing kCheckCount and reconsidering the two
// thresholds in the header.
const Vec2 kCheckAt[Horse_Zoom::kCheckCount + 1] = {
    {},
    {179.05f, 298.64f}, {159.58f, 251.72f}, {213.49f, 245.73f}, {164.07f, 193.31f}, {211.f, 192.32f},
    {206.01f, 141.9f}, {246.94f, 274.18f}, {262.41f, 201.8f}, {309.33f, 239.74f}, {251.93f, 142.9f},
    {293.86f, 161.87f}, {324.81f, 197.31f}, {365.74f, 238.74f}, {366.24f, 180.34f}, {334.29f, 127.42f},
    {417.16f, 253.22f}, {409.67f, 206.29f}, {385.21f, 118.94f}, {465.58f, 249.72f}, {416.66f, 159.87f},
    {459.59f, 181.33f}, {500.02f, 210.29f}, {444.11f, 132.41f}, {270.9f, 239.74f}, {482.05f, 296.64f},
    {561.92f, 351.05f}, {600.86f, 322.6f}, {559.92f, 302.63f}, {595.86f, 267.19f}, {641.79f, 288.16f},
    {685.22f, 273.68f}, {615.83f, 218.27f}, {748.11f, 299.64f}, {754.6f, 223.76f}, {853.44f, 311.12f},
    {834.97f, 230.75f}, {794.54f, 303.63f}, {889.88f, 337.08f}, {892.87f, 275.68f}, {798.53f, 254.71f},
    {670.24f, 204.8f}, {667.75f, 317.61f}, {717.66f, 238.24f}, {714.17f, 182.33f}, {802.52f, 187.32f},
    {556.43f, 242.73f}, {836.97f, 321.1f}, {713.17f, 324.1f}, {853.44f, 265.69f}, {642.79f, 243.73f},
};

// Where the hooves stand: the left hoof and its dirt, the right (mirrored) hoof, and the spot
// the left copies are baked from (they sit a little off the shown left dirt).
constexpr Vec2 kHoofLeft{327.31f, 262.2f};
constexpr Vec2 kHoofRight{715.17f, 327.59f};
constexpr Vec2 kFileDirtLeft{324.81f, 264.2f};

// Tools rest at this x once on screen, wait off the right edge at the second and leave to the
// third (all plus iphonPos).
constexpr float kToolHomeX = 960.86f;
constexpr float kToolWaitingX = 1360.86f;
constexpr float kToolGoneX = 1300.86f;

// Resting, waiting and leaving positions all pass through here, so they shift together and the
// distances between them stay the same.
float rightEdge(float x) { return x + static_cast<float>(iphonPos); }

}  // namespace

// What sets one step apart from the others.
struct Horse_Zoom::Step {
    float homeY;
    int handPath;
    Vec2 stampOffset;        // from the stroke point; y is taken times the vertical design scale
    bool scaleStrokeY;       // the stroke's own y term times the vertical design scale
    const char* loopSound;
    // While held the tool turns to `heldRotation` and, with a `heldPicture`, shows it in place of
    // its `picture`; let go, it turns back to 0 and shows its picture again.
    float heldRotation;
    const char* picture;
    const char* heldPicture;
    // The log's lines when the tool is taken and when its step is done (none: no line).
    const char* pickedLog;
    const char* doneLog;
};

const Horse_Zoom::Step& Horse_Zoom::step(int which) {
    static const Step steps[] = {
        {400.f, 1, {0.f, 0.f}, true, "tomato.mp3", 0.f, "phase2toolbrush.png", nullptr, "Hoof_Brush picked",
         "brush step done"},                                                                               // 1 brush
        {450.f, 2, {-65.f, 130.f}, false, "sc3_vata_stick.mp3", -30.f, "phase2toolnailfile.png", nullptr, nullptr,
         nullptr},                                                                                         // 2 nail file
        {450.f, 1, {-70.f, -60.f}, false, "applying_mask.mp3", 0.f, "phase2tooloil.png", "phase2tooloiluse.png", nullptr,
         nullptr},                                                                                         // 3 oil
    };
    return steps[which - 1];
}

// ---- the stage ---------------------------------------------------------------------------------

void Horse_Zoom::buildStage() {
    Dumy_Count = 0;
    // A picture over both hooves, "<name>_Left" at `leftAt` and "<name>_Right" mirrored on the
    // right hoof; a copy to bake into the dirt texture is hidden.
    const auto onBothHooves = [this](const char* picture, const std::string& name, Vec2 leftAt, bool shown) {
        engine::Sprite* left = addDesignSprite(this, picture, name + "_Left", leftAt, 0);
        engine::Sprite* right = addDesignSprite(this, picture, name + "_Right", kHoofRight, 0);
        right->setFlippedX(true);
        left->setVisible(shown);
        right->setVisible(shown);
        return std::pair{left, right};
    };

    Background = addDesignSprite(this, "phase2zoombackground.png", "Background", windowCenter(), 0);
    std::tie(Nail_Shine_Left, Nail_Shine_Right) = onBothHooves("phase2nailshining.png", "Nail_Shine", kHoofLeft, true);
    std::tie(Oil_Dirt_Left, Oil_Dirt_Right) = onBothHooves("phase2nailoildirt.png", "Oil_Dirt", kHoofLeft, true);
    std::tie(File_Dirt_Left, File_Dirt_Right) = onBothHooves("phase2nailnailfiledirt.png", "File_Dirt", kFileDirtLeft, true);
    std::tie(Brush_Dirt_Left, Brush_Dirt_Right) = onBothHooves("phase2nailbrushdirt.png", "Brush_Dirt", kHoofLeft, true);
    std::tie(Brush_Dirt_Copy_Left, Brush_Dirt_Copy_Right) =
        onBothHooves("phase2nailbrushdirt.png", "Brush_Dirt_Copy", kFileDirtLeft, false);
    std::tie(File_Dirt_Copy_Left, File_Dirt_Copy_Right) =
        onBothHooves("phase2nailnailfiledirt.png", "File_Dirt_Copy", kFileDirtLeft, false);
    std::tie(Oil_Dirt_Copy_Left, Oil_Dirt_Copy_Right) =
        onBothHooves("phase2nailoildirt.png", "Oil_Dirt_Copy", kFileDirtLeft, false);

    Horse_Leg_Left = addDesignSprite(this, "phase2horseleg2.png", "Horse_Leg_Left", {321.31f, 701.48f}, 2);
    Horse_Leg_Right = addDesignSprite(this, "phase2horseleg2.png", "Horse_Leg_Right", {720.66f, 767.37f}, 2);
    Horse_Leg_Right->setFlippedX(true);

    // The check rectangles lie behind the opaque background: never seen, only tested.
    for (int i = 1; i <= kCheckCount; ++i) {
        Leg_Dumy[i] = addHitArea(this, "brush.png", "Leg_Dumy_" + std::to_string(i), kCheckAt[i], 0.7f);
        Leg_Dumy[i]->setTag(0);
    }

    const engine::Size window = windowSize();
    Dirt_Texture = named(engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height)),
                         "Dirt_Texture");
    if (Dirt_Texture) {
        Dirt_Texture->setPosition(windowCenter());
        addChild(Dirt_Texture, 1);
    } else {
        engine::logError("Horse_Zoom: no dirt texture; the hooves cannot be cleaned by erasing");
    }
    Photo_Count = 1;

    Hoof_Brush = addSprite(this, step(1).picture, "Hoof_Brush", {rightEdge(kToolHomeX), step(1).homeY}, 5);
    Hoof_Brush->setAnchorPoint({0.85f, 0.5f});
    Nail_File = addSprite(this, step(2).picture, "Nail_File", {rightEdge(kToolWaitingX), step(2).homeY}, 5);
    Nail_File->setAnchorPoint({0.85f, 0.3f});
    Oil_Bottle = addSprite(this, step(3).picture, "Oil_Bottle", {rightEdge(kToolWaitingX), step(3).homeY}, 5);

    // Each tool rests at the right edge and leaves past it; the next one is moved in, ready as it
    // stands (it does not pulse), and may be taken while it still slides in.
    const auto row = [this](engine::Sprite* tool, int which) {
        return ToolSlot{.tool = tool, .slideInX = rightEdge(kToolHomeX), .exitX = rightEdge(kToolGoneX),
                        .readiedOnArrival = false, .home = Vec2{rightEdge(kToolHomeX), step(which).homeY},
                        .pick = [this] { startStroke(); }, .release = [this] { endStroke(); }};
    };
    Tool_Line = {row(Hoof_Brush, 1), row(Nail_File, 2), row(Oil_Bottle, 3)};

    Brush_Dumy = named(engine::Sprite::create("brush.png"), "Brush_Dumy");
    Brush_Dumy->setVisible(false);
    addChild(Brush_Dumy, 5);
    Zoom_Target = 1;

    Hand_Hint = addHandHint(this);

    Stamp = engine::RefPtr<engine::Sprite>(engine::Sprite::create("brush.png"));
    Stamp->setScale(meanDesignScale());
    Stamp->setBlendFunc(engine::BlendFunc::erase);
    Stroke_Points.reserve(2048);  // longer than any stroke across the screen

    ZoomTool();
    TakePhoto();
}

// ---- the scene's own steps ---------------------------------------------------------------------

void Horse_Zoom::TakePhoto() {
    engine::logInfo("TakePhoto %d", Photo_Count);
    engine::Sprite* copies[2] = {};
    switch (Photo_Count) {
        case 1: copies[0] = Brush_Dirt_Copy_Left, copies[1] = Brush_Dirt_Copy_Right; break;
        case 2: copies[0] = File_Dirt_Copy_Left, copies[1] = File_Dirt_Copy_Right; break;
        case 3: copies[0] = Oil_Dirt_Copy_Left, copies[1] = Oil_Dirt_Copy_Right; break;
        // Any other Photo_Count returns before the count, the tags and the texture are touched.
        default: return;
    }

    // The finished step left the count at kStepDoneCount or higher. Without this reset, and that
    // of the tags, the next step could never complete.
    Dumy_Count = 0;
    for (int i = 1; i <= kCheckCount; ++i) Leg_Dumy[i]->setTag(0);

    if (Dirt_Texture) {
        for (engine::Sprite* copy : copies) copy->setVisible(true);
        Dirt_Texture->begin();
        for (engine::Sprite* copy : copies) Dirt_Texture->drawNode(copy);
        Dirt_Texture->end();
        // The flush comes while the copies are still visible, so that hiding them on the next line
        // cannot affect the bake.
        if (engine::Renderer* renderer = engine::Renderer::current()) renderer->flush();
        for (engine::Sprite* copy : copies) copy->setVisible(false);
    }

    // From now on this step's dirt shows only in the texture, where the tool can erase it.
    Brush_Dirt_Left->setVisible(false);
    Brush_Dirt_Right->setVisible(false);
    // During the first step the file and oil dirt stay on stage, so brushing the mud away uncovers
    // them. From the second bake on both are hidden, so erasing the file dirt uncovers the shine,
    // and the oil dirt appears again only when the third bake draws it into the texture.
    if (Photo_Count >= 2) {
        Oil_Dirt_Left->setVisible(false);
        Oil_Dirt_Right->setVisible(false);
        File_Dirt_Left->setVisible(false);
        File_Dirt_Right->setVisible(false);
    }
}

void Horse_Zoom::Hand_Indicaion() {
    // Two strokes of the hand, from a to b over the left hoof and from c to d over the right.
    static constexpr Vec2 kPaths[2][4] = {
        {{211.99f, 257.71f}, {459.59f, 261.2f}, {614.83f, 315.61f}, {853.94f, 303.63f}},
        {{211.99f, 170.f}, {459.59f, 190.f}, {614.83f, 240.f}, {853.94f, 245.f}},
    };
    if (Hand_Path != 1 && Hand_Path != 2) return;
    const auto& [a, b, c, d] = kPaths[Hand_Path - 1];
    runHandHint(Hand_Hint, {act::seq({act::moveTo(0.f, a), act::show(), act::moveTo(1.f, b), act::delay(0.2f), act::hide(),
                                      act::moveTo(0.f, c), act::show(), act::moveTo(1.f, d), act::delay(0.2f), act::hide()}),
                            act::seq({act::rotateTo(0.f, 0.f), act::rotateTo(1.f, 30.f), act::delay(0.2f),
                                      act::rotateTo(0.f, 0.f), act::rotateTo(1.f, 30.f), act::delay(0.2f)})});
}

void Horse_Zoom::Back() {
    // The count includes this scene, so anything above 1 means there is a scene below to return
    // to.
    if (engine::Director::instance().sceneCount() > 1) {
        popScene();
        return;
    }
    // Opened on its own (nothing underneath to uncover): the level map.
    replaceWithScene(kLevelMap);
}

nlohmann::json Horse_Zoom::members() const {
    nlohmann::json out = ActivityFrame::members();
    out["Dumy_Count"] = Dumy_Count;
    out["Photo_Count"] = Photo_Count;
    out["Hand_Path"] = Hand_Path;
    return out;
}

// ---- touches -----------------------------------------------------------------------------------

bool Horse_Zoom::onTouchBegan(engine::Touch*) {
    pickToolAt(Touch_Location);
    return true;
}

void Horse_Zoom::startStroke() {
    const Step& s = step(Selected_Tool);
    engine::Sprite* held = Tool_Line.tool(Selected_Tool);
    if (s.pickedLog) engine::logInfo("%s", s.pickedLog);
    Brush_Dumy->setPosition(Touch_Location);
    held->setRotation(s.heldRotation);
    if (s.heldPicture) held->setTexture(s.heldPicture);
    Hand_Path = s.handPath;
    Hand_Indicaion();
}

void Horse_Zoom::onTouchMoved(engine::Touch* touch) {
    engine::logDebug("Dumy_Count %d", Dumy_Count);
    engine::Sprite* held = Tool_Line.tool(Selected_Tool);
    if (!held) return;
    // The stroke runs from this move's point back to the previous one, both in layer space.
    const Vec2 current = Touch_Location;
    const Vec2 previous = convertToNodeSpace(touch->previousLocation());

    if (Selected_Tool == 1) {
        held->setPosition(current);
        if (overDirtArea(held->boundingBox())) {
            engine::logDebug("brushing the hooves");
            stampStroke(current, previous);
        }
        applySoundRule();
    } else {
        // The sound follows where the previous move left the working point.
        applySoundRule();
        held->setPosition(current);
        stampStroke(current, previous);
    }
    markCheck();
}

void Horse_Zoom::stampStroke(Vec2 from, Vec2 to) {
    const Step& s = step(Selected_Tool);
    const float sy = designScaleY();
    const Vec2 offset{s.stampOffset.x, s.stampOffset.y * sy};
    const float length = from.distance(to);
    const Vec2 span = to - from;

    // One stamp per unit of length from the current point back to the previous one; a stroke
    // of no length is a single stamp at the current point.
    Stroke_Points.clear();
    // A move from (100, 100) to (103, 104) has length 5, so k runs from 0 to 5 and gives six
    // stamps, the last exactly on the previous point. With length 2.5 there are three, the last at
    // f = 0.8, half a unit short. Since k = 0 always passes, the list is never empty and back()
    // below is valid.
    for (float k = 0.f; k <= length; k += 1.f) {
        const float f = length > 0.f ? k / length : 0.f;
        const Vec2 at{from.x + span.x * f, from.y + span.y * f * (s.scaleStrokeY ? sy : 1.f)};
        Stroke_Points.push_back(at + offset);
    }
    // Set before the texture test, so the sound, the checks and the completion of a step still
    // work when no texture could be created.
    Brush_Dumy->setPosition(Stroke_Points.back());
    if (!Dirt_Texture) return;
    Dirt_Texture->begin();
    Dirt_Texture->drawNodeAt(Stamp.get(), Stroke_Points.data(), Stroke_Points.size());
    Dirt_Texture->end();
    if (engine::Renderer* renderer = engine::Renderer::current()) renderer->flush();
}

bool Horse_Zoom::overDirtArea(const Rect& box) const {
    return box.intersectsRect(Brush_Dirt_Left->boundingBox()) || box.intersectsRect(Brush_Dirt_Right->boundingBox());
}

void Horse_Zoom::applySoundRule() {
    const bool overDirt = overDirtArea(Brush_Dumy->boundingBox());
    if (overDirt) stopHandHint(Hand_Hint);
    loopSoundWhile(overDirt, Loop_Sound_Id, step(Selected_Tool).loopSound);
}

void Horse_Zoom::markCheck() {
    const Rect point = Brush_Dumy->boundingBox();
    for (int i = 1; i <= kCheckCount; ++i) {
        // A rectangle already tagged in this step is skipped, so going over the same spot again
        // does not raise the count.
        if (Leg_Dumy[i]->tag() == 1 || !point.intersectsRect(Leg_Dumy[i]->boundingBox())) continue;
        Leg_Dumy[i]->setTag(1);
        ++Dumy_Count;
        // The 45th mark completes the step and parks the count at 51. The five rectangles still
        // unmarked can raise it to 56 at most during the same touch, and the upper bound keeps
        // those marks from completing the step again.
        if (Dumy_Count >= kChecksToFinish && Dumy_Count < kCheckCount) completeStep();
        return;
    }
}

void Horse_Zoom::completeStep() {
    Dumy_Count = kStepDoneCount;
    stopLoopSound(Loop_Sound_Id);
    if (Dirt_Texture) {
        Dirt_Texture->clear(0.f, 0.f, 0.f, 0.f);
        if (engine::Renderer* renderer = engine::Renderer::current()) renderer->flush();
    }
    Tool_Line.tool(Selected_Tool)->setOpacity(kToolFinished);
    addSparkleBursts(this, {Brush_Dirt_Left->position(), Brush_Dirt_Right->position()}, 5);
}

void Horse_Zoom::onTouchEnded(engine::Touch*) {
    engine::logDebug("Dumy_Count %d at %.2f %.2f", Dumy_Count, Touch_Location.x, Touch_Location.y);
    releaseSelectedTool();
}

void Horse_Zoom::endStroke() {
    const int released = Selected_Tool;
    const Step& s = step(released);
    engine::Sprite* held = Tool_Line.tool(released);
    if (released == 1) Brush_Dumy->setPosition(-500.f, -500.f);
    held->setRotation(0.f);
    if (s.heldPicture) held->setTexture(s.picture);
    if (released < Tool_Line.count()) {
        if (!letGoSelectedTool()) return;
        if (s.doneLog) engine::logInfo("%s", s.doneLog);
        Photo_Count = released + 1;
        TakePhoto();
        return;
    }
    // The oil is the last: once it has left, so does the close-up.
    const float glide = releaseTool(held);
    if (held->opacity() == kToolFinished)
        held->runAction(act::seq({act::delay(glide), act::moveTo(1.f, {rightEdge(kToolGoneX), held->position().y}),
                                  act::call([this] { Back(); })}));
}

// The Back key leads to the level map. The scene underneath (the horse wash that pushed the
// close-up) goes too: left on the stack it would stay behind for ever, one more on every visit,
// and a later pop would uncover a stale scene.
void Horse_Zoom::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    // Silences the running loop first; in the other order the tap sound would be cut off as well.
    engine::AudioEngine::instance().stopAllEffects();
    playTapSound();
    replaceAllWithScene(kLevelMap);
}

}  // namespace game
