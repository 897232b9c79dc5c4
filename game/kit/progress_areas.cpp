/*
 * Measures a scrub by stepping the opacity of the areas the tool touches and counting those that
 * reach the complete range. The caller owns the counter, so progress lasts from one move to the
 * next, while the areas themselves hold how far each has worn. Once enough are complete, the rest
 * are completed at once and the caller is told.
 */
#include "game/kit/progress_areas.h"

#include <string>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "game/kit/mhelper.h"

namespace game {

std::string ProgressRule::slotName(int k) const {  // with slotPrefix set
    std::string name = slotPrefix + std::to_string(k);
    if (slotSuffix) name += slotSuffix;
    return name;
}

ProgressAreas::ProgressAreas(engine::Sprite* const* areas, int count, const ProgressRule& rule,
                             skeleton::SkeletonAnimation* slots)
    : areas_(areas), count_(count), rule_(rule), slots_(slots) {}

// Without a tag, an area that starts at the complete opacity already counts as complete and is
// never worked.
bool ProgressAreas::isComplete(const engine::Sprite* area) const {
    return rule_.completeTag >= 0 ? area->tag() == rule_.completeTag : area->opacity() == rule_.completeOpacity;
}

void ProgressAreas::complete(int k) const {
    engine::Sprite* area = areas_[k];
    area->setOpacity(rule_.completeOpacity);
    if (rule_.completeTag >= 0) area->setTag(rule_.completeTag);
    // Opacity runs 0 to 255 but slot alpha 0 to 1, so 255 becomes 1.0. Setting it outright also
    // removes any drift left by the slot steps.
    if (slots_ && rule_.slotPrefix)
        mHelper::SetOpacityItem(slots_, rule_.slotName(k), rule_.completeOpacity / 255.f);
}

void ProgressAreas::completeAll() const {
    for (int k = rule_.firstArea; k <= count_; ++k) complete(k);
}

bool ProgressAreas::work(const engine::Rect& tool, int& counter, const std::function<void()>& done) const {
    return work(tool, counter, done, nullptr);
}

bool ProgressAreas::work(const engine::Rect& tool, int& counter, const std::function<void()>& done,
                         const std::function<void(int)>& stepped) const {
    bool worked = false;
    for (int k = rule_.firstArea; k <= count_; ++k) {
        engine::Sprite* area = areas_[k];
        if (!area || !tool.intersectsRect(area->boundingBox()) || isComplete(area)) continue;
        worked = true;
        // The sum wraps as a byte: 250 plus a step of 10 gives 4, so the complete range has to be
        // wide enough for a step to land in it.
        area->setOpacity(static_cast<uint8_t>(area->opacity() + rule_.opacityStep));
        if (slots_ && rule_.slotPrefix) {
            const std::string slot = rule_.slotName(k);
            mHelper::SetOpacityItem(slots_, slot, mHelper::GetItemOpacity(slots_, slot) + rule_.slotStep);
        }
        if (stepped) stepped(k);
        if (area->opacity() >= rule_.completeFrom && area->opacity() <= rule_.completeTo) {
            ++counter;
            complete(k);
            if (rule_.completeZ >= 0) area->setLocalZOrder(rule_.completeZ);
            if (rule_.countLog) engine::logInfo("%s %d", rule_.countLog, counter);
        }
        // With countToFinish 4, the fifth completion finishes the step. Completing everything
        // before `done` makes the remaining areas skip; the loop still reads them afterwards, so
        // they must outlive that call.
        if (counter > rule_.countToFinish) {
            counter = 0;
            completeAll();
            if (done) done();
        }
    }
    return worked;
}

}  // namespace game
