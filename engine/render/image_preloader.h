// Pictures decoded ahead of the scene that will show them, while the game waits anyway (a delay
// before a scene change, a button the child has yet to tap).
//
// The texture cache hands files over (`TextureCache::decodeAhead`): their bytes are read on the
// main thread, and decoded to premultiplied RGBA elsewhere. When the cache then loads one of them
// it takes the decoded picture instead of decoding it again: at once when it is done, after
// waiting when its decode is running, and not at all when its decode has not started (it is
// dropped and the cache decodes on the spot). The pixels are the same either way, so what the
// game shows never depends on how far the decoding got.
//
// Where threads exist a worker thread decodes, one picture at a time, in the order asked. A
// build without threads (ENGINE_NO_THREADS, and the browser's single-threaded build) decodes on
// the main thread instead: one waiting picture at the end of each frame (`pump`), so the work is
// spread over the frames of the wait. Tests can choose the same-thread way in any build.
//
// Pictures that nobody took are not kept for ever: what has waited through a whole scene change
// (`sceneChanged`, once a scene has been replaced) without being taken is dropped, and the
// pictures waiting or decoded at once take at most kAheadBytesBudget (further asks are refused
// until some are taken).
//
// Other work of the same kind (a skeleton's file pair parsed ahead, see skeleton_data.h) runs in
// the same queue as a task (`enqueueTask`): on the worker in turn with the pictures, or at the
// end of a frame where there is none. The task's owner keeps what it makes and decides when it
// is taken.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/png_io.h"

#if !defined(ENGINE_NO_THREADS) && !(defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
#define ENGINE_DECODE_THREAD 1
#include <thread>
#endif

namespace engine {

class ImagePreloader {
public:
    // The RGBA bytes that may wait decoded at once: the largest scene's pictures (the ride's,
    // 65 MB) with room to spare.
    static constexpr size_t kAheadBytesBudget = size_t(96) << 20;

    // Made on first use and never destroyed: the end of the process does not wait for a decode
    // the worker is in the middle of (tests and hosts that end a run use clear()).
    static ImagePreloader& shared();
    ~ImagePreloader();

    // Queues the PNG `bytes` of `fileName` for decoding (refused when the name already waits or
    // the budget is spent; the header's size counts against it). `largestSide` as for decodePng.
    bool enqueue(const std::string& fileName, std::string bytes, int largestSide);
    // The picture decoded ahead for `fileName`, premultiplied, moved into `image`: true when it
    // was there (waiting for a running decode first). False when it was not asked for, its
    // decode failed, or it has not started (then it is forgotten and the caller decodes).
    bool take(const std::string& fileName, Image& image);
    // Queues `task` to run off the main thread in turn with the pictures (at the end of a frame
    // without a worker): pure work on data it owns or guards itself. False when refused (at the
    // process's end). clear() drops tasks that have not run.
    bool enqueueTask(std::function<void()> task);
    // Is `fileName` waiting or decoded?
    bool has(const std::string& fileName) const;
    // Decoded and waiting to be taken.
    bool isReady(const std::string& fileName) const;
    // A scene change has been carried out: drops what waited through the one before untaken.
    void sceneChanged();
    // The end of a frame: without a worker, decodes one waiting picture; with one, nothing.
    void pump();
    // Drops everything (after the running decode, if any).
    void clear();
    // The RGBA bytes of the pictures waiting or decoded (tasks are not counted).
    size_t aheadBytes() const;

    // Decode on the main thread (pump) instead of the worker: the way of builds without threads.
    void setSameThread(bool sameThread);

private:
    enum class State : uint8_t { Waiting, Running, Done, Failed };
    struct Job {
        std::string fileName;
        std::string bytes;
        int largestSide = 0;
        size_t rgbaBytes = 0;  // from the header, what it will take decoded
        State state = State::Waiting;
        int scenesWaited = 0;
        Image image;
        std::function<void()> task;  // set for a task, which has no file
    };
    using JobPtr = std::shared_ptr<Job>;

    ImagePreloader();
    // Decodes the job's bytes, or runs its task (a Running job, touched by no other thread
    // meanwhile); the state it ends in is set by the caller under the lock.
    static State run(Job& job);
    void forget(const std::string& fileName);  // with the lock held
    void runWorker();
    void startWorker();

    mutable std::mutex mutex_;
    std::condition_variable workWaiting_;
    std::condition_variable jobFinished_;
    std::map<std::string, JobPtr> jobs_;
    std::deque<JobPtr> queue_;  // Waiting jobs, oldest first
    size_t aheadBytes_ = 0;
    bool sameThread_ = false;
    bool stopping_ = false;
#ifdef ENGINE_DECODE_THREAD
    std::thread worker_;
#endif
};

}  // namespace engine
