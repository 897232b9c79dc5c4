// Animation tracks of one skeleton instance.
//
// Each track plays one entry at a time and holds a queue of entries waiting behind it. Tracks
// advance independently and are applied in track order, so a higher track overrides what a
// lower one sets on the same bone or slot.
//
// Timing of a queue:
// - An entry queued on an empty track starts after its delay (at once for a delay of 0).
// - An entry queued behind another starts `delay` seconds after that one ends: a non-looping
//   entry ends at its duration; a looping entry ends at the close of the loop cycle in which
//   the next entry was queued (or after one cycle when it had not started yet).
// - Time left over when an entry ends carries into the next, so durations add up exactly.
// - A non-looping entry with nothing behind it holds its last pose until it is replaced.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "skeleton/pose.h"
#include "skeleton/skeleton_data.h"

namespace skeleton {

class AnimationState {
public:
    static constexpr int kTrackCount = 16;  // valid track numbers are 0..kTrackCount-1

    explicit AnimationState(SkeletonDataPtr data);

    static bool validTrack(int track) { return track >= 0 && track < kTrackCount; }

    // Empties every track and its queue; nothing plays any more.
    void clearTracks();
    // Plays `animation` (an index into the data's animations) on the track now, dropping what
    // it played and queued. Returns false (and changes nothing) for an invalid track or index.
    bool setAnimation(int track, int animation, bool loop);
    // Queues `animation` behind what the track plays (see the timing rules above).
    bool addAnimation(int track, int animation, bool loop, float delay);

    // Advances every track by `seconds` (negative or non-finite steps count as 0).
    void update(float seconds);
    // Applies the playing entries, in track order, to the pose's local values.
    void apply(Pose& pose) const;

    // The animation the track plays (-1 for none), the entries waiting behind it, and the time
    // into the playing entry (negative while it waits out its delay).
    int currentAnimation(int track) const;
    size_t queuedCount(int track) const;
    float trackTime(int track) const;

private:
    struct Entry {
        int animation = -1;
        bool loop = false;
        float delay = 0.f;
        float time = 0.f;
        float end = 0.f;  // time at which the next entry may begin (before its delay)
    };
    struct Track {
        bool playing = false;
        Entry current;
        std::deque<Entry> queue;
    };

    Entry makeEntry(int animation, bool loop, float delay) const;
    float duration(const Entry& entry) const;
    void closeLoopBefore(Track& track);

    SkeletonDataPtr data_;
    std::vector<Track> tracks_;
};

}  // namespace skeleton
