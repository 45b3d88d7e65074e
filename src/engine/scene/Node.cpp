// The object tree.
#include "engine/scene/Node.h"

#include <cassert>

namespace engine::scene {

void Node::attach(std::unique_ptr<Node> child)
{
    assert(child && child->parent_ == nullptr && "a node can have only one parent; did you add it twice?");
    child->parent_ = this;
    children_.push_back(std::move(child));
}

} // namespace engine::scene
