// The object tree.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

namespace engine::scene {

// Takes ownership of a child and sets its parent, clamping the index to the list's length so that
// the default, the largest size_t, appends.
void Node::attach(std::unique_ptr<Node> child, std::size_t index)
{
    assert(child && child->parent_ == nullptr && "a node can have only one parent; did you add it twice?");
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

} // namespace engine::scene
