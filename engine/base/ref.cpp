#include "engine/base/ref.h"

namespace engine {

void Ref::release() {
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::shared().add(this);
    return this;
}

ReleasePool& ReleasePool::shared() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; loop until empty.
    while (!pending_.empty()) {
        draining_.swap(pending_);
        for (Ref* object : draining_) object->release();
        draining_.clear();
    }
}

}  // namespace engine
