// A reference that a scene keeps to one of its nodes for later use.
//
// Nodes belong to the tree, and most of them stay in it until their scene goes. Some leave it on
// their own: a particle effect with a finite duration removes itself once it has ended, a node
// running RemoveSelf removes itself, and a pack file decides which effects end. A plain pointer
// to such a node dangles from the frame after it left. A NodeRef holds one reference instead, so
// the node it names stays a valid object, detached from the tree and drawn nowhere, until the
// reference is given another node or its holder is destroyed. Setting, reading and calling
// through it read as they do with a plain pointer, so a member declared as a NodeRef needs no
// other change in the code that uses it.
#pragma once

#include <cstddef>

#include "engine/base/ref.h"

namespace engine {

template <typename T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(std::nullptr_t) {}
    // Takes a reference to `node` (none when it is null).
    NodeRef(T* node) : node_(node) {}

    NodeRef& operator=(T* node) {
        node_ = RefPtr<T>(node);
        return *this;
    }
    NodeRef& operator=(std::nullptr_t) {
        node_ = RefPtr<T>();
        return *this;
    }

    T* get() const { return node_.get(); }
    operator T*() const { return node_.get(); }
    T* operator->() const { return node_.get(); }
    T& operator*() const { return *node_; }

private:
    RefPtr<T> node_;
};

}  // namespace engine
