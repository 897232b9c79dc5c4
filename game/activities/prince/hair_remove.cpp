/*
 * Lets the player spread cream over a pair of legs and then shave it off, dragging first a brush
 * and then a razor. buildStage() lays out the pictures and fills Tool_Line, whose callbacks tie
 * each tool to cream() or shave(). Both steps share one hidden working area, Brush_Dumy, one set
 * of dabs, Hair_Form, and one counter, Form_Count. Their order matters, because the razor empties
 * the dabs that creaming has filled. A finished tool is only marked through its opacity and leaves
 * when the finger lifts; after the razor, the next button leads on to the salon scene.
 */
#include "game/activities/prince/hair_remove.h"

#include <string>
#include <tuple>

#include "engine/render/sprite.h"
#include "game/kit/kit.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {

// Entry 0 is a filler, so that a dab's number is also its index in the loops that run from 1. The
// list holds 150 centres and a step ends at the 140th finished dab, which spares the player from
// hunting for the last few.
const Vec2 kDabAt[Hair_Remove::kDabCount + 1] = {
    {},
    {679.23f, 445.9f}, {683.72f, 420.94f}, {714.67f, 436.41f}, {652.27f, 433.92f}, {606.85f, 429.43f},
    {656.76f, 409.96f}, {558.43f, 410.96f}, {631.31f, 410.96f}, {595.86f, 403.47f}, {608.34f, 370.02f},
    {664.25f, 389.99f}, {637.3f, 393.98f}, {606.35f, 393.98f}, {545.94f, 406.96f}, {554.43f, 387.49f},
    {570.9f, 373.52f}, {570.41f, 358.04f}, {524.98f, 401.97f}, {515.99f, 392.98f}, {529.47f, 367.03f},
    {528.47f, 351.05f}, {638.29f, 366.53f}, {628.81f, 394.48f}, {499.52f, 401.47f}, {473.06f, 400.47f},
    {436.13f, 384.f}, {481.05f, 368.03f}, {443.61f, 345.06f}, {430.14f, 378.51f}, {408.17f, 380.01f},
    {394.19f, 373.52f}, {369.24f, 365.53f}, {382.21f, 332.09f}, {460.59f, 305.13f}, {378.22f, 297.64f},
    {325.31f, 318.11f}, {324.81f, 350.06f}, {278.89f, 338.08f}, {302.84f, 284.16f}, {253.93f, 257.21f},
    {265.91f, 322.6f}, {249.43f, 347.06f}, {273.89f, 305.63f}, {238.95f, 258.71f}, {231.46f, 238.74f},
    {206.01f, 249.72f}, {208.5f, 228.76f}, {242.45f, 282.67f}, {295.86f, 262.2f}, {335.79f, 288.66f},
    {431.63f, 321.6f}, {480.05f, 345.56f}, {496.03f, 322.1f}, {552.93f, 332.09f}, {509.01f, 352.55f},
    {418.16f, 350.56f}, {451.1f, 366.03f}, {478.56f, 383.5f}, {352.26f, 330.59f}, {300.85f, 351.55f},
    {336.79f, 372.52f}, {383.71f, 357.54f}, {359.75f, 296.64f}, {390.2f, 311.62f}, {407.17f, 330.59f},
    {437.62f, 296.64f}, {356.26f, 267.69f}, {409.67f, 273.68f}, {479.55f, 328.09f}, {577.39f, 338.08f},
    {502.02f, 306.63f}, {533.47f, 323.1f}, {436.62f, 287.66f}, {261.41f, 278.17f}, {288.37f, 287.66f},
    {319.82f, 306.63f}, {320.32f, 332.59f}, {229.47f, 322.1f}, {222.98f, 345.06f}, {218.48f, 278.17f},
    {184.54f, 243.23f}, {211.5f, 206.79f}, {605.35f, 348.06f}, {674.73f, 382.f}, {701.69f, 398.48f},
    {726.65f, 415.45f}, {664.75f, 372.52f}, {588.38f, 379.51f}, {631.31f, 375.02f}, {552.43f, 365.53f},
    {580.89f, 350.56f}, {465.58f, 324.6f}, {397.19f, 284.66f}, {351.77f, 351.05f}, {268.9f, 349.56f},
    {243.44f, 324.1f}, {328.3f, 260.2f}, {379.72f, 258.21f}, {265.91f, 261.2f}, {499.02f, 208.29f},
    {472.57f, 224.76f}, {460.59f, 200.3f}, {420.65f, 207.29f}, {388.7f, 210.79f}, {343.28f, 204.8f},
    {325.31f, 204.8f}, {331.8f, 226.26f}, {333.3f, 241.73f}, {375.72f, 238.74f}, {365.24f, 240.24f},
    {407.67f, 229.75f}, {435.63f, 237.24f}, {431.63f, 253.22f}, {401.68f, 256.71f}, {534.96f, 218.27f},
    {502.02f, 194.81f}, {542.45f, 191.32f}, {512.f, 216.28f}, {465.08f, 233.75f}, {231.46f, 288.66f},
    {245.44f, 309.12f}, {220.98f, 311.62f}, {205.01f, 326.1f}, {355.76f, 311.62f}, {268.9f, 294.15f},
    {475.06f, 301.14f}, {508.01f, 382.f}, {577.39f, 405.96f}, {644.78f, 422.94f}, {361.25f, 214.78f},
    {714.67f, 454.38f}, {416.66f, 194.31f}, {372.23f, 192.32f}, {376.72f, 221.77f}, {236.95f, 222.77f},
    {239.95f, 200.3f}, {268.4f, 223.76f}, {282.38f, 239.74f}, {312.83f, 287.16f}, {201.01f, 270.19f},
    {717.66f, 377.51f}, {704.19f, 437.91f}, {708.18f, 390.49f}, {189.03f, 300.64f}, {204.51f, 304.13f},
    {440.12f, 193.81f}, {480.05f, 210.79f}, {526.48f, 200.8f}, {404.68f, 318.61f}, {412.16f, 216.78f},
};

// Creaming fills each dab (tag 1 when done), shaving empties it again (tag 2, drawn above the
// leg). The 140th finished dab ends each step. In ProgressRule's order:
//                            step  from   to  becomes  tag   z  finish
constexpr ProgressRule kCream{  50,  200, 254,     255,   1, -1, Hair_Remove::kDabsToFinish};
// A filled dab at 255 needs one step of 20 to reach 235, inside the 1 to 245 range, so shaving is
// quick. Creaming takes four steps of 50 from 0 to reach 200, where its own range begins.
constexpr ProgressRule kShave{ -20,    1, 245,       0,   2,  5, Hair_Remove::kDabsToFinish};

}  // namespace

void Hair_Remove::buildStage() {
    Background = addDesignSprite(this, "phase1zoombackground.png", "Background", windowCenter(), 0);
    Tub_Back = addDesignSprite(this, "phase1zoomtubback.png", "Tub_Back", {199.52f, 149.39f}, 0);
    Leg_Back = addDesignSprite(this, "phase1leg2.png", "Leg_Back", {526.98f, 161.37f}, 0);
    Leg_Hair_Back = addDesignSprite(this, "phase1leghair2.png", "Leg_Hair_Back", {487.04f, 207.29f}, 0);
    Leg_Front = addDesignSprite(this, "phase1leg1.png", "Leg_Front", {453.1f, 319.11f}, 0);
    Leg_Hair_Front = addDesignSprite(this, "phase1leghair1.png", "Leg_Hair_Front", {447.11f, 332.09f}, 0);
    // Stays hidden: its rectangle tells cream() and shave() whether the tool is over the legs, for
    // the sound and the hand hint. It matches the front hair only; the back hair has no part in
    // that test.
    Leg_Hair_Area = addDesignSprite(this, "phase1leghair1.png", "Leg_Hair_Area", Leg_Hair_Front->position(), 0);
    Leg_Hair_Area->setVisible(false);
    Tub_Front = addDesignSprite(this, "phase1zoomtubfront.png", "Tub_Front", {199.52f, 149.39f}, 3);
    Cream_Jar = addDesignSprite(this, "phase1toolcream.png", "Cream_Jar", {922.34f, 320.95f}, 3);

    const engine::Size jar = Cream_Jar->contentSize();
    // A child of the jar, so its position is in the jar's own space: 40 units right of and above
    // the middle.
    Jar_Brush = addSprite(Cream_Jar, "phase1toolcreambrush.png", "Jar_Brush",
                          {jar.width / 2.f + 40.f, jar.height / 2.f + 40.f});

    Cream_Brush = addDesignSprite(this, "phase1toolcreambrush.png", "Cream_Brush", {912.34f, 415.95f}, 10);
    // The finger holds the brush near its upper right corner, so most of the picture lies to the
    // left and below, the side on which cream() puts the working area.
    Cream_Brush->setAnchorPoint({0.8f, 0.8f});
    Cream_Brush->setVisible(false);

    Razor_Tool = addDesignSprite(this, "phase1toolrazor.png", "Razor_Tool", {1412.34f, 215.95f}, 10);
    Razor_Tool->setAnchorPoint({0.75f, 0.4f});
    Razor_Tool->setOpacity(kToolFinished);

    // Only this sprite's rectangle is used. It stands for the working end of whichever tool is
    // held, and its scale decides how near a dab must be to be touched.
    Brush_Dumy = addSprite(this, "brush.png", "Brush_Dumy", {}, 10);
    setDesignScale(Brush_Dumy, 0.7f);
    Brush_Dumy->setVisible(false);

    // Dabs start transparent with tag 0, meaning not yet creamed. The tag then goes to 1 and to 2,
    // which keeps the two steps apart on the same sprites.
    for (int i = 1; i <= kDabCount; ++i) {
        const char* file = i % 2 == 1 ? "Hair_form1.png" : "Hair_form2.png";
        Hair_Form[i] = addSprite(this, file, "Hair_Form_" + std::to_string(i), kDabAt[i]);
        Hair_Form[i]->setOpacity(0);
        Hair_Form[i]->setTag(0);
    }

    Hand_Hint = addHandHint(this);
    Next_Button = addNextButton(this, 10);

    // The jar hands out the cream brush (the one in the jar pulses and stays so while creaming);
    // the razor slides in once the cream is done. Let go finished, each leaves at the height it
    // was let go at; once the razor has, the next button grows.
    const float edge = static_cast<float>(iphonPos);
    // The first row is touched at the jar's brush but drags the separate Cream_Brush, so `ready`
    // looks at the dragged one: it must be at rest and not yet finished. The razor's release
    // passes the glide time to the next button only when letGoSelectedTool() returns one.
    // Designated initialisers have to keep the order in which ToolSlot declares its members.
    Tool_Line = {
        {.tool = Jar_Brush, .holder = Cream_Jar, .dragged = Cream_Brush, .exitX = edge + 1300.86f,
         .pulseEndsWhenTaken = false,
         .ready = [this] { return Cream_Brush->numberOfRunningActions() == 0 && Cream_Brush->opacity() == kToolReady; },
         .pick = [this] { takeCreamBrush(); }, .move = [this] { cream(); }, .release = [this] { letGoSelectedTool(); }},
        {.tool = Razor_Tool, .slideInX = edge + 950.86f, .exitX = edge + 1340.86f,
         .home = Vec2{edge + 950.86f, 215.95f}, .pick = [this] { Hand_Indicaion(); }, .move = [this] { shave(); },
         .release = [this] { if (const auto glide = letGoSelectedTool()) pulseNextButton(Next_Button, *glide); }},
    };
    Zoom_Target = 1;
    ZoomTool();
}

nlohmann::json Hair_Remove::members() const {
    nlohmann::json out = ActivityFrame::members();
    out["Form_Count"] = Form_Count;
    return out;
}

void Hair_Remove::Hand_Indicaion() {
    // Both sequences last 1.5 seconds, 1 + 0.3 + 0.2 for the path and 1 + 0.5 for the tilt, so a
    // duration changed in one needs the same change in the other to keep them in step.
    runHandHint(Hand_Hint, {act::seq({act::moveTo(0.f, {681.72f, 390.f}), act::show(),
                                      act::moveTo(1.f, {346.77f, 296.64f}), act::moveTo(0.3f, {480.55f, 192.32f}),
                                      act::delay(0.2f), act::hide()}),
                            act::seq({act::rotateTo(0.f, 0.f), act::rotateTo(1.f, -30.f), act::delay(0.5f)})});
}

bool Hair_Remove::onTouchBegan(engine::Touch*) {
    // A tool under the finger wins over the next button, which is tried only when no tool was
    // picked.
    if (!pickToolAt(Touch_Location) && Next_Button->boundingBox().containsPoint(Touch_Location)) {
        playTapSound();
        replaceWithScene("Prince_Salon");
    }
    return true;
}

// The brush in hand shows at the jar in place of the one in it.
void Hair_Remove::takeCreamBrush() {
    Hand_Indicaion();
    // The brush first appears at the jar, not under the finger; the first move brings it there
    // through cream().
    Cream_Brush->setPosition(Cream_Jar->position());
    Cream_Brush->setVisible(true);
    Jar_Brush->setVisible(false);
}

void Hair_Remove::onTouchMoved(engine::Touch*) { workSelectedTool(); }

// Moves the working area first, so that the sound and the dabs both follow the present touch
// point.
void Hair_Remove::cream() {
    const Vec2 p = Touch_Location;
    Cream_Brush->setPosition(p);
    // Only the vertical offset is scaled. At a vertical scale of 1, a touch at (600, 450) puts the
    // working area at (510, 400).
    Brush_Dumy->setPosition(p.x - 90.f, p.y - 50.f * designScaleY());
    const Rect brush = Brush_Dumy->boundingBox();

    const bool onLegs = brush.intersectsRect(Leg_Hair_Area->boundingBox());
    if (onLegs) stopHandHint(Hand_Hint);
    loopSoundWhile(onLegs, Loop_Sound_Id, "applying_mask.mp3");

    // The callback only marks the brush as finished and plays the sparkles; the brush stays in
    // hand until the touch ends.
    ProgressAreas(Hair_Form, kDabCount, kCream).work(brush, Form_Count, [this] {
        Cream_Brush->setOpacity(kToolFinished);
        addSparkleBurst(this, Leg_Hair_Front->position(), 5);
    });
}

void Hair_Remove::shave() {
    const Vec2 p = Touch_Location;
    // The sound follows where the previous move left the working area.
    const bool onLegs = Brush_Dumy->boundingBox().intersectsRect(Leg_Hair_Area->boundingBox());
    if (onLegs) stopHandHint(Hand_Hint);
    loopSoundWhile(onLegs, Loop_Sound_Id, "Velmo_razer.mp3");

    Razor_Tool->setPosition(p);
    // The razor works to the upper left of the finger: at a vertical scale of 1, a touch at (600,
    // 300) gives (470, 370).
    Brush_Dumy->setPosition(p.x - 130.f, p.y + 70.f * designScaleY());
    const Rect razor = Brush_Dumy->boundingBox();

    // Each leg's hair under the razor fades by its own step and vanishes at its own threshold.
    for (auto [hair, step, vanishAt] : {std::tuple{Leg_Hair_Front, 3, 25}, std::tuple{Leg_Hair_Back, 10, 35}}) {
        // Hair already at 0 has to be skipped: 0 - 3 would wrap to 253 in the unsigned byte and
        // bring it back.
        if (!razor.intersectsRect(hair->boundingBox()) || hair->opacity() == 0) continue;
        hair->setOpacity(static_cast<uint8_t>(hair->opacity() - step));
        // From 255, the front hair reaches 24 after 77 moves and the back hair 35 after 22, and
        // each is then set to 0. Each threshold is larger than its step, so the subtraction above
        // cannot go below zero.
        if (hair->opacity() <= vanishAt) hair->setOpacity(0);
    }

    ProgressAreas(Hair_Form, kDabCount, kShave).work(razor, Form_Count, [this] {
        // The dabs can be finished before the front hair has had its 77 moves, so what is left of
        // it is cleared here.
        Leg_Hair_Front->setOpacity(0);
        Razor_Tool->setOpacity(kToolFinished);
        Cream_Brush->setOpacity(kToolFinished);
        addSparkleBurst(this, Leg_Hair_Front->position(), 5);
    });
}

void Hair_Remove::onTouchEnded(engine::Touch*) {
    // The loop is otherwise switched only by moves, so a finger lifted while over the legs would
    // leave it playing.
    stopLoopSound(Loop_Sound_Id);
    releaseSelectedTool();
}

}  // namespace game
