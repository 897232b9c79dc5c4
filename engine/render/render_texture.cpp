/*
 * Draws nodes into a texture, shows that texture as a node, and reads it back or saves it as a
 * PNG. Beginning and ending a target only queue commands on the current renderer, so drawing made
 * between the two lands in the texture when the queue runs, and reading flushes first. Saving
 * reads the pixels in a queued command, then flips, converts and encodes them on a background
 * thread, with the outcome posted to the main-thread queue. A set of live targets lets their
 * contents be kept and their framebuffers rebuilt when the GL context is replaced.
 */
#include "engine/render/render_texture.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/main_thread_tasks.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Background PNG writes. Each save runs on its own thread; the threads are joined when the
// process ends, so a save in flight is never cut off.
class SaveThreads {
public:
    // Made on first use, so its destructor, which joins the threads, runs at process exit only if
    // something has asked for it.
    static SaveThreads& shared() {
        static SaveThreads s;
        return s;
    }
    // The completion queue must outlive the threads that post to it.
    SaveThreads() { MainThreadTasks::pendingCount(); }
    ~SaveThreads() { joinAll(); }

    void start(std::function<void()> job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // A single-threaded web build has no threads: the save runs here, and its completion
        // still reaches the game through the main-thread queue, as from a thread.
        job();
#else
        // Joining here is brief: a count of zero means the jobs are done and their threads are at
        // most on their way out. While any save is running, finished threads stay in the list.
        if (pending() == 0) joinAll();  // drop the threads of finished saves
        {
            std::lock_guard<std::mutex> guard(mutex_);
            // Counted before the thread exists, so a waitAll right after start cannot see zero and
            // return too early.
            ++pending_;
        }
        std::lock_guard<std::mutex> guard(threadsMutex_);
        threads_.emplace_back([this, job = std::move(job)] {
            job();
            // The count drops only after the job has returned, so by then its completion has been
            // posted.
            std::lock_guard<std::mutex> lock(mutex_);
            --pending_;
            finished_.notify_all();
        });
#endif
    }
    int pending() {
        std::lock_guard<std::mutex> guard(mutex_);
        return pending_;
    }
    void waitAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waits on the count and leaves the threads unjoined; the next start with nothing pending,
        // or the destructor, joins them.
        finished_.wait(lock, [this] { return pending_ == 0; });
    }
    void joinAll() {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> guard(threadsMutex_);
            // The list is swapped out under the lock and joined outside it, so a long join does
            // not block access to the list.
            threads.swap(threads_);
        }
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }

private:
    std::mutex mutex_, threadsMutex_;
    std::condition_variable finished_;
    int pending_ = 0;
    std::vector<std::thread> threads_;
};

// Maps a rectangle to GL's -1 to 1 range, with the steps applied from right to left: move the
// origin to zero, scale to 0 to 2, shift by -1. For a rectangle starting at x 100 and 200 wide, x
// 150 becomes 50, then 0.5, then -0.5. Width and height must not be zero.
AffineTransform orthographic(Rect r) {
    return AffineTransform::translation(-1.f, -1.f) * AffineTransform::scaling(2.f / r.size.width, 2.f / r.size.height) *
           AffineTransform::translation(-r.origin.x, -r.origin.y);
}

}  // namespace

RenderTexture::RenderTexture() {
    setAnchorPoint({0.5f, 0.5f});
    // Registered even before it has a framebuffer, so code that walks the set has to check for
    // one.
    live().insert(this);
}

RenderTexture::~RenderTexture() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    live().erase(this);
}

std::set<RenderTexture*>& RenderTexture::live() {
    // Never destroyed: objects that static owners hold may outlive every other static.
    static auto* targets = new std::set<RenderTexture*>;
    return *targets;
}

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* target = createNode<RenderTexture>();
    if (!target) return nullptr;
    if (!target->initTarget(width, height)) return nullptr;  // autoreleased: the pool frees it
    return target;
}

// Makes the texture, then the framebuffer around it, then clears it. The content size is set last,
// so a target that failed keeps its default size.
bool RenderTexture::initTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        logError("render target of %d x %d pixels cannot be made", width, height);
        return false;
    }
    texture_ = RefPtr<Texture2D>::adopt(Texture2D::createEmpty(width, height));
    if (!texture_) {
        logError("render target texture of %d x %d pixels cannot be made", width, height);
        return false;
    }
    // Set before attaching, because attachFramebuffer names the size in its error message.
    width_ = width;
    height_ = height;
    if (!attachFramebuffer()) return false;
    // The texture's storage came without pixels: transparent from the start.
    GLint previous = 0;
    // The caller may be in the middle of drawing elsewhere, so the bound framebuffer is remembered
    // and put back.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    setContentSize(Size(float(width), float(height)));
    return true;
}

// Makes a new framebuffer around the existing texture and restores the earlier binding. On failure
// framebuffer_ is 0, which the other methods take as a target that cannot be drawn into or read.
bool RenderTexture::attachFramebuffer() {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // The old name is dropped without a delete: after a context change it means nothing, or may
    // belong to another object in the new context.
    framebuffer_ = 0;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->name(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("render target of %d x %d pixels is incomplete (0x%x)", width_, height_, status);
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
        return false;
    }
    return true;
}

// Copies each target's pixels to main memory, so it has to run while the old context still works.
// The flush comes first, so that drawing still queued is part of the copy.
void RenderTexture::preserveAll() {
    if (Renderer* renderer = Renderer::current()) renderer->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    for (RenderTexture* target : live()) {
        if (!target->framebuffer_ || !target->texture_) continue;
        // GL's own row order and premultiplied bytes: uploaded as they are, they give the same
        // texture back.
        std::vector<uint8_t> rows(size_t(target->width_) * target->height_ * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
        Renderer::readPixels(0, 0, target->width_, target->height_, rows.data());
        target->texture_->keepContents(std::move(rows));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

void RenderTexture::discardPreservedAll() {
    for (RenderTexture* target : live())
        if (target->texture_) target->texture_->discardKeptContents();
}

// Runs once the new context exists and the textures have their new names, since attachFramebuffer
// attaches texture_->name().
void RenderTexture::reloadAll() {
    Renderer* renderer = Renderer::current();
    // Read once before the loop: the new context may hand out the same numbers again, so old names
    // are compared only with the old default.
    const uint32_t drawnInto = renderer ? renderer->defaultFramebuffer() : 0;
    for (RenderTexture* target : live()) {
        if (!target->texture_ || target->width_ <= 0) continue;
        const uint32_t old = target->framebuffer_;
        // The old framebuffer died with the old context.
        if (!target->attachFramebuffer()) continue;
        if (renderer && old && old == drawnInto)
            renderer->setDefaultFramebuffer(target->framebuffer_, renderer->framebufferSize());
    }
}

// Treats the texture as a window onto a larger view. An empty rectangle would mean a division by
// zero in orthographic, so it is refused and the earlier settings stay.
void RenderTexture::setVirtualViewport(Vec2 textureOrigin, Rect fullRect, Rect fullViewport) {
    if (fullRect.size.width <= 0 || fullRect.size.height <= 0 || fullViewport.size.width <= 0 ||
        fullViewport.size.height <= 0) {
        logWarning("virtual viewport with an empty rectangle ignored");
        return;
    }
    virtualViewport_ = true;
    textureOrigin_ = textureOrigin;
    fullRect_ = fullRect;
    fullViewport_ = fullViewport;
}

void RenderTexture::queueBegin(bool clear, float r, float g, float b, float a) {
    Renderer* renderer = Renderer::current();
    if (!renderer || !framebuffer_) return;
    ++depth_;
    // The queued command holds a reference, so the target lives until the command has run, even if
    // the game drops it first.
    RefPtr<RenderTexture> self(this);
    renderer->addCustom([self, renderer, clear, r, g, b, a] {
        // Size, viewport and matrix settings are read when the command runs, not when begin was
        // called, so a change made in between takes effect.
        const RenderTexture& t = *self;
        AffineTransform projection;
        int x = 0, y = 0, w = t.width_, h = t.height_;
        if (t.virtualViewport_) {
            // The whole view is shifted so that the texture's corner falls on pixel 0. With a
            // texture origin of (100, 50) and a view of 800 x 600 at (0, 0), the viewport is 800 x
            // 600 at (-100, -50), and the texture catches the part from (100, 50) on.
            x = int(t.fullViewport_.origin.x - t.textureOrigin_.x);
            y = int(t.fullViewport_.origin.y - t.textureOrigin_.y);
            w = int(t.fullViewport_.size.width);
            h = int(t.fullViewport_.size.height);
            projection = t.keepMatrix_ ? renderer->projection() : orthographic(t.fullRect_);
        } else {
            projection = t.keepMatrix_ ? renderer->projection()
                                       : orthographic(Rect(0, 0, float(t.width_), float(t.height_)));
        }
        renderer->pushTarget(t.framebuffer_, x, y, w, h, projection);
        if (clear) {
            // The texture holds premultiplied colour, so the clear colour is multiplied too: red 1
            // at alpha 0.5 is stored as 0.5.
            glClearColor(r * a, g * a, b * a, a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    });
}

void RenderTexture::begin() { queueBegin(false, 0, 0, 0, 0); }
void RenderTexture::beginWithClear(float r, float g, float b, float a) { queueBegin(true, r, g, b, a); }

void RenderTexture::end() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !framebuffer_) return;
    // The depth counts begins on the calling side, so a stray end never queues a pop without its
    // push.
    if (depth_ <= 0) {
        logWarning("render target ended without a begin");
        return;
    }
    --depth_;
    renderer->addCustom([renderer] { renderer->popTarget(); });
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

// Visits with an identity transform and full opacity, so the node's parents have no effect on
// where or how it appears. Call it between begin and end, or the node goes to whatever target is
// current.
void RenderTexture::drawNode(Node* node) {
    Renderer* renderer = Renderer::current();
    if (node && renderer) node->visit(*renderer, AffineTransform::identity(), 1.f);
}

// Moves the node itself for each copy and does not restore it: afterwards it stands at the last
// position.
void RenderTexture::drawNodeAt(Node* node, const Vec2* positions, size_t count) {
    Renderer* renderer = Renderer::current();
    if (!node || !renderer || !positions) return;
    for (size_t i = 0; i < count; ++i) {
        node->setPosition(positions[i]);
        node->visit(*renderer, AffineTransform::identity(), 1.f);
    }
}

Image RenderTexture::readPixels() {
    Image image;
    Renderer* renderer = Renderer::current();
    if (!framebuffer_ || !renderer) return image;
    // Runs the queued commands now, so that drawing asked for before this call is in the pixels.
    renderer->flush();
    image.width = width_;
    image.height = height_;
    image.rgba.resize(size_t(width_) * height_ * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Renderer::readPixels(0, 0, width_, height_, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // GL returns the bottom row first and premultiplied colour, while an Image holds the top row
    // first and straight alpha.
    flipRows(image.rgba, width_, height_);
    unpremultiplyAlpha(image.rgba);
    return image;
}

void RenderTexture::saveToFile(const std::string& path, SaveCallback done) {
    Renderer* renderer = Renderer::current();
    // The call-back is posted, not called, so the caller hears of a failure later, just as it does
    // of a finished save.
    auto fail = [path, done](const std::string& why) {
        logError("saving \"%s\" failed: %s", path.c_str(), why.c_str());
        if (done) MainThreadTasks::post([done, path] { done(false, path); });
    };
    if (!renderer || !framebuffer_) {
        fail("the render target has no pixels");
        return;
    }
    RefPtr<RenderTexture> self(this);
    // Queued behind the drawing already asked for, so the file shows the target as it is at this
    // point in the queue, and later drawing does not change it.
    renderer->addCustom([self, path, done] {
        Image image;
        image.width = self->width_;
        image.height = self->height_;
        image.rgba.resize(size_t(image.width) * image.height * 4);
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, self->framebuffer_);
        Renderer::readPixels(0, 0, image.width, image.height, image.rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        // GL is used only up to here. The thread owns its pixels, so the target may be redrawn or
        // freed while the file is written.
        SaveThreads::shared().start([image = std::move(image), path, done]() mutable {
            flipRows(image.rgba, image.width, image.height);
            unpremultiplyAlpha(image.rgba);
            std::string error;
            bool ok = encodePngFile(path, image, error);
            if (!ok) logError("saving \"%s\" failed: %s", path.c_str(), error.c_str());
            // The call-back is moved, never copied, on this thread: what it holds (a counted
            // reference to its node, say) is counted on the main thread alone, where it runs and
            // is destroyed.
            if (done) MainThreadTasks::post([done = std::move(done), ok, path] { done(ok, path); });
        });
    });
}

// Covers saves whose queued read has run. One still waiting in the renderer's queue is not counted
// yet, and call-backs may be posted but not yet run on return.
void RenderTexture::waitForPendingSaves() { SaveThreads::shared().waitAll(); }

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    if (!texture_ || displayedOpacity <= 0.f) return;
    // GL keeps the target's bottom row first, so v runs upward here.
    TextureCorners uv{{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    // The tint is premultiplied to match the texture's contents and the blend function; a straight
    // colour would come out too bright at partial opacity.
    Quad quad = makeQuad(nodeToWorld, Rect(0, 0, float(width_), float(height_)), uv, premultiply(color(), displayedOpacity));
    renderer.addQuads(texture_.get(), BlendFunc::premultiplied, &quad, 1);
}

}  // namespace engine
