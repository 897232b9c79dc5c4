/*
 * Answers the lookups and key sampling that posing a skeleton relies on. Names are found by linear
 * search and give an index or -1. For a time between two keys, KeyFrames::sample finds the
 * segment, passes the time fraction through that segment's curve and blends the values; attachment
 * keys are held instead of blended.
 */
#include "skeleton/skeleton_data.h"

#include <algorithm>

namespace skeleton {
namespace {

// Index of the last key whose time is at or before `time` (0 when `time` is before every key).
size_t keyBefore(const std::vector<float>& times, float time) {
    // With keys at 0, 1 and 2, time 1 gives index 1. Among keys with equal times the last one
    // wins.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return it == times.begin() ? 0 : size_t(it - times.begin()) - 1;
}

template <typename T>
int findByName(const std::vector<T>& items, const std::string& name) {
    // With duplicate names the first item is found.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return int(i);
    return -1;
}

}  // namespace

int Skin::find(int slot, const std::string& attachmentName) const {
    if (slot < 0 || size_t(slot) >= attachmentsBySlot.size()) return -1;
    const auto& map = attachmentsBySlot[size_t(slot)];
    auto it = map.find(attachmentName);
    return it == map.end() ? -1 : it->second;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.type = Type::Bezier;
    for (int i = 0; i <= kSamples; ++i) {
        float t = float(i) / float(kSamples), u = 1.f - t;
        float b1 = 3.f * u * u * t, b2 = 3.f * u * t * t, b3 = t * t * t;
        // The curve runs from (0, 0) to (1, 1), so the start point's term is zero and b3 stands
        // alone for the end point.
        curve.sampleX[size_t(i)] = b1 * cx1 + b2 * cx2 + b3;
        curve.sampleY[size_t(i)] = b1 * cy1 + b2 * cy2 + b3;
    }
    return curve;
}

float Curve::apply(float fraction) const {
    switch (type) {
        case Type::Linear: return fraction;
        case Type::Stepped: return fraction >= 1.f ? 1.f : 0.f;
        case Type::Bezier: break;
    }
    // The control points' x lie within 0..1, so the sampled x never decreases.
    for (size_t i = 1; i <= size_t(kSamples); ++i) {
        if (sampleX[i] >= fraction) {
            float x0 = sampleX[i - 1], x1 = sampleX[i];
            // Equal neighbouring x values would divide by zero, so the later sample is taken
            // whole.
            float part = x1 > x0 ? (fraction - x0) / (x1 - x0) : 1.f;
            return sampleY[i - 1] + (sampleY[i] - sampleY[i - 1]) * part;
        }
    }
    return 1.f;
}

void KeyFrames::sample(float time, float* out) const {
    const size_t w = size_t(width);
    if (times.empty()) return;
    if (time <= times.front()) {
        std::copy_n(values.begin(), w, out);
        return;
    }
    if (time >= times.back()) {
        std::copy_n(values.end() - std::ptrdiff_t(w), w, out);
        return;
    }
    // Time now lies strictly between the first and last keys, so key k + 1 exists.
    size_t k = keyBefore(times, time);
    float span = times[k + 1] - times[k];
    // Keys at 1 and 3 sampled at 1.5 give 0.25; on a linear curve, values 10 and 30 then blend to
    // 15.
    float fraction = span > 0.f ? curves[k].apply((time - times[k]) / span) : 1.f;
    for (size_t i = 0; i < w; ++i) {
        float a = values[k * w + i], b = values[(k + 1) * w + i];
        out[i] = a + (b - a) * fraction;
    }
}

int SlotAttachmentTimeline::attachmentAt(float time) const {
    if (times.empty()) return -1;
    // Before the first key keyBefore gives 0, so the first key's attachment already shows.
    return attachments[keyBefore(times, time)];
}

int SkeletonData::findBone(const std::string& name) const { return findByName(bones, name); }
int SkeletonData::findSlot(const std::string& name) const { return findByName(slots, name); }
int SkeletonData::findAnimation(const std::string& name) const { return findByName(animations, name); }

}  // namespace skeleton
