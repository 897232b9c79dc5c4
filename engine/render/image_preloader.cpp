/*
 * Decodes queued PNGs and runs queued tasks, on a worker thread or one per `pump`. A picture's job
 * is in both `queue_`, which orders the work, and `jobs_`, which finds it by name; once started it
 * is left only in `jobs_` until `take`, `sceneChanged` or `clear` drops it. `mutex_` guards both,
 * the byte count and the job states, but is released while a job runs. The Running state keeps the
 * other methods off the job meanwhile.
 */
#include "engine/render/image_preloader.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Width x height x 4 from a PNG's header (0 when it is not one): what the decode will take.
size_t decodedSizeFromHeader(const std::string& bytes) {
    // Up to the end of the height: 8 bytes of signature, 8 of chunk length and type, then 4 each
    // for width and height.
    if (bytes.size() < 24) return 0;
    // PNG numbers are big-endian; the `uint8_t` casts stop bytes from 0x80 up being sign-extended.
    auto word = [&bytes](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    // A 1024 x 512 picture gives 2097152 bytes.
    return size_t(word(16)) * size_t(word(20)) * 4;
}

}  // namespace

ImagePreloader& ImagePreloader::shared() {
    static ImagePreloader* preloader = new ImagePreloader();
    return *preloader;
}

ImagePreloader::ImagePreloader() {
#ifndef ENGINE_DECODE_THREAD
    sameThread_ = true;
#endif
}

ImagePreloader::~ImagePreloader() {
#ifdef ENGINE_DECODE_THREAD
    {
        // Set under the lock, so the worker cannot test the flag, miss the change and then sleep
        // through the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workWaiting_.notify_all();
    if (worker_.joinable()) worker_.join();
#endif
}

void ImagePreloader::setSameThread(bool sameThread) {
#ifdef ENGINE_DECODE_THREAD
    std::lock_guard lock(mutex_);
    sameThread_ = sameThread;
    // The worker's wait also tests `sameThread_`, so it must be woken to see jobs already queued.
    if (!sameThread_) workWaiting_.notify_all();
#else
    (void)sameThread;
#endif
}

void ImagePreloader::startWorker() {
#ifdef ENGINE_DECODE_THREAD
    if (!worker_.joinable()) worker_ = std::thread([this] { runWorker(); });
#endif
}

bool ImagePreloader::enqueue(const std::string& fileName, std::string bytes, int largestSide) {
    std::lock_guard lock(mutex_);
    if (stopping_ || jobs_.count(fileName)) return false;
    // A size of 0 counts as 1 byte. The same figure is kept in the job, so `forget` gives back
    // exactly what was added.
    const size_t rgbaBytes = std::max<size_t>(decodedSizeFromHeader(bytes), 1);
    if (aheadBytes_ + rgbaBytes > kAheadBytesBudget) return false;
    auto job = std::make_shared<Job>();
    job->fileName = fileName;
    job->bytes = std::move(bytes);
    job->largestSide = largestSide;
    job->rgbaBytes = rgbaBytes;
    jobs_[fileName] = job;
    queue_.push_back(job);
    aheadBytes_ += rgbaBytes;
    if (!sameThread_) {
        startWorker();
        workWaiting_.notify_one();
    }
    return true;
}

bool ImagePreloader::enqueueTask(std::function<void()> task) {
    if (!task) return false;
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    auto job = std::make_shared<Job>();
    // A task gets no entry in `jobs_`: `take`, `has`, `sceneChanged` and the byte budget do not
    // see it.
    job->task = std::move(task);
    queue_.push_back(job);
    if (!sameThread_) {
        startWorker();
        workWaiting_.notify_one();
    }
    return true;
}

ImagePreloader::State ImagePreloader::run(Job& job) {
    if (job.task) {
        job.task();
        job.task = nullptr;  // what it holds goes now, not when the job is dropped
        return State::Done;
    }
    std::string error;
    const bool decoded = decodePng(reinterpret_cast<const uint8_t*>(job.bytes.data()), job.bytes.size(), job.image,
                                   error, job.largestSide);
    // Premultiplied here, so `take` can hand the pixels over as they are.
    if (decoded) premultiplyAlpha(job.image.rgba);
    job.bytes.clear();
    // `clear` alone would keep the string's capacity while the decoded picture waits.
    job.bytes.shrink_to_fit();
    // A failed one is decoded again on the spot by the cache, which reports the error by name.
    return decoded ? State::Done : State::Failed;
}

void ImagePreloader::runWorker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workWaiting_.wait(lock, [this] { return stopping_ || (!sameThread_ && !queue_.empty()); });
        if (stopping_) return;
        JobPtr job = queue_.front();
        queue_.pop_front();
        job->state = State::Running;
        // Released for the decode, so other threads can queue and ask meanwhile. The local `job`
        // keeps the object alive.
        lock.unlock();
        const State finished = run(*job);
        lock.lock();
        job->state = finished;
        jobFinished_.notify_all();
    }
}

void ImagePreloader::pump() {
    JobPtr job;
    {
        std::lock_guard lock(mutex_);
        // One job a call at most, and none while the worker is in charge.
        if (!sameThread_ || queue_.empty()) return;
        job = queue_.front();
        queue_.pop_front();
        job->state = State::Running;
    }
    const State finished = run(*job);
    std::lock_guard lock(mutex_);
    job->state = finished;
}

void ImagePreloader::forget(const std::string& fileName) {
    auto it = jobs_.find(fileName);
    if (it == jobs_.end()) return;
    aheadBytes_ -= it->second->rgbaBytes;
    // A job not yet started must leave the queue too, or it would still be decoded with nobody to
    // take it.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), it->second), queue_.end());
    jobs_.erase(it);
}

bool ImagePreloader::take(const std::string& fileName, Image& image) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(fileName);
    if (it == jobs_.end()) return false;
    // Its own reference, because the wait below releases the lock and the map may change.
    JobPtr job = it->second;
    // A decode that has started is nearer its end than a decode begun now.
    jobFinished_.wait(lock, [&job] { return job->state != State::Running; });
    const bool done = job->state == State::Done;
    if (done) image = std::move(job->image);
    // The entry goes whatever its state, so after a false return the name can be queued again.
    forget(fileName);
    return done;
}

bool ImagePreloader::has(const std::string& fileName) const {
    std::lock_guard lock(mutex_);
    return jobs_.count(fileName) > 0;
}

bool ImagePreloader::isReady(const std::string& fileName) const {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(fileName);
    return it != jobs_.end() && it->second->state == State::Done;
}

void ImagePreloader::sceneChanged() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> stale;
    for (auto& [name, job] : jobs_) {
        // A running job neither ages nor is dropped. Any other passes its first scene change with
        // `scenesWaited` going to 1, and goes at the second.
        if (job->state == State::Running) continue;
        if (job->scenesWaited >= 1) stale.push_back(name);
        else ++job->scenesWaited;
    }
    // Names are gathered first because `forget` erases from the map the loop walks.
    for (const std::string& name : stale) forget(name);
}

void ImagePreloader::clear() {
    std::unique_lock lock(mutex_);
    // Emptied before the wait, which releases the lock, so the worker finds none of these jobs to
    // start.
    queue_.clear();
    jobFinished_.wait(lock, [this] {
        return std::none_of(jobs_.begin(), jobs_.end(), [](const auto& e) { return e.second->state == State::Running; });
    });
    jobs_.clear();
    aheadBytes_ = 0;
}

size_t ImagePreloader::aheadBytes() const {
    std::lock_guard lock(mutex_);
    return aheadBytes_;
}

}  // namespace engine
