/*
 * Runs the playback clocks of a skeleton's tracks and applies the resulting poses. setAnimation
 * and addAnimation place entries, update moves time on and promotes waiting entries, and apply
 * only reads. The field that joins them is an entry's `end`: it is infinite for an open loop, and
 * closeLoopBefore makes it finite once something waits behind.
 */
#include "skeleton/animation_state.h"

#include <cmath>
#include <limits>

namespace skeleton {
namespace {
// As an `end` value this marks a loop that nothing follows yet; no finite track time can reach it.
constexpr float kForever = std::numeric_limits<float>::infinity();
}

AnimationState::AnimationState(SkeletonDataPtr data) : data_(std::move(data)), tracks_(kTrackCount) {}

float AnimationState::duration(const Entry& entry) const {
    return data_->animations[size_t(entry.animation)].duration;
}

AnimationState::Entry AnimationState::makeEntry(int animation, bool loop, float delay) const {
    Entry entry;
    entry.animation = animation;
    entry.loop = loop;
    // NaN, infinite and negative delays all become 0, which keeps the start times computed in
    // update finite and in order.
    entry.delay = std::isfinite(delay) && delay > 0.f ? delay : 0.f;
    entry.end = loop ? kForever : data_->animations[size_t(animation)].duration;
    return entry;
}

void AnimationState::clearTracks() {
    for (Track& track : tracks_) {
        track.playing = false;
        track.queue.clear();
    }
}

bool AnimationState::setAnimation(int track, int animation, bool loop) {
    if (!validTrack(track) || animation < 0 || size_t(animation) >= data_->animations.size()) return false;
    Track& t = tracks_[size_t(track)];
    t.queue.clear();
    t.current = makeEntry(animation, loop, 0.f);
    t.playing = true;
    return true;
}

// A looping entry plays until something is queued behind it; then it finishes its cycle.
void AnimationState::closeLoopBefore(Track& track) {
    // The entry to close is the one the new entry will follow, so this must run before the new
    // entry is pushed.
    if (!track.queue.empty()) {
        Entry& last = track.queue.back();
        if (last.loop && last.end == kForever) last.end = duration(last);
        return;
    }
    Entry& current = track.current;
    if (!current.loop || current.end != kForever) return;
    float d = duration(current);
    // A loop without length has no cycle to finish and would divide by zero below, so it ends
    // where it stands, or at 0 while its delay is still running.
    if (d <= 0.f) {
        current.end = std::max(current.time, 0.f);
        return;
    }
    // With a duration of 2, a time of 0.5 rounds up to an end of 2. A time of 0, or a negative one
    // during a delay, would round to 0 or less, so the maximum grants one full cycle.
    current.end = std::max(d, std::ceil(current.time / d) * d);
}

bool AnimationState::addAnimation(int track, int animation, bool loop, float delay) {
    if (!validTrack(track) || animation < 0 || size_t(animation) >= data_->animations.size()) return false;
    Track& t = tracks_[size_t(track)];
    Entry entry = makeEntry(animation, loop, delay);
    // Only clearTracks sets `playing` to false. A finished non-looping entry still counts as
    // playing, so an entry added after it goes through the queue.
    if (!t.playing) {
        // The delay is counted as negative time: a delay of 0.5 starts at -0.5, and apply skips
        // the track until the time reaches 0.
        entry.time = -entry.delay;
        t.current = entry;
        t.playing = true;
        return true;
    }
    closeLoopBefore(t);
    t.queue.push_back(entry);
    return true;
}

void AnimationState::update(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) seconds = 0.f;
    for (Track& track : tracks_) {
        if (!track.playing) continue;
        Entry& current = track.current;
        current.time += seconds;
        // One long step may pass through several entries. If the current one ends at 1 and the
        // next has a delay of 0.5, the start is 1.5; a time of 1.75 promotes the next entry at
        // 0.25.
        while (!track.queue.empty()) {
            float start = current.end + track.queue.front().delay;
            if (current.time < start) break;
            float leftover = current.time - start;
            current = track.queue.front();
            track.queue.pop_front();
            current.time = leftover;
            if (current.loop && !track.queue.empty()) current.end = duration(current);
        }
        // Time is clamped or wrapped only when nothing waits. With a queue it must run on past
        // `end`, or the next entry's delay would never elapse.
        if (track.queue.empty()) {
            float d = duration(current);
            if (!current.loop && current.time > current.end) {
                // Finished: hold the last pose, and let a later entry start from now.
                current.time = current.end;
            } else if (current.loop && current.end == kForever && d > 0.f && current.time >= d) {
                // An endless loop keeps its time within one cycle so it never loses precision.
                current.time = std::fmod(current.time, d);
            }
        }
    }
}

void AnimationState::apply(Pose& pose) const {
    for (const Track& track : tracks_) {
        if (!track.playing || track.current.time < 0.f) continue;
        const Animation& animation = data_->animations[size_t(track.current.animation)];
        float time = track.current.time;
        // Wrapping is repeated here because update leaves the time of a loop unwrapped while
        // entries wait: 3.5 in a 2 second loop shows 1.5. The clamp for other entries holds the
        // last pose during the next one's delay.
        if (track.current.loop)
            time = animation.duration > 0.f ? std::fmod(time, animation.duration) : 0.f;
        else
            time = std::min(time, animation.duration);
        pose.apply(animation, time);
    }
}

int AnimationState::currentAnimation(int track) const {
    if (!validTrack(track) || !tracks_[size_t(track)].playing) return -1;
    return tracks_[size_t(track)].current.animation;
}

size_t AnimationState::queuedCount(int track) const {
    return validTrack(track) ? tracks_[size_t(track)].queue.size() : 0;
}

float AnimationState::trackTime(int track) const {
    if (!validTrack(track) || !tracks_[size_t(track)].playing) return 0.f;
    return tracks_[size_t(track)].current.time;
}

}  // namespace skeleton
