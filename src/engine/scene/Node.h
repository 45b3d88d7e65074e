// The object tree: a parent owns its children in order and every child knows its parent.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::scene {

class Node {
public:
    explicit Node(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    Node* parent() const { return parent_; }
    std::size_t childrenCount() const { return children_.size(); }
    Node* child(std::size_t index) const { return children_.at(index).get(); }

    // Appends the child at the end of the list and returns it, typed as given.
    template <class T>
    T* addChild(std::unique_ptr<T> child)
    {
        T* raw = child.get();
        attach(std::move(child));
        return raw;
    }
    template <class T, class... Args>
    T* emplaceChild(Args&&... args)
    {
        return addChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Puts the child at `index` in the list (at the end when index is past it) and returns it, typed as given.
    template <class T>
    T* insertChild(std::size_t index, std::unique_ptr<T> child)
    {
        T* raw = child.get();
        attach(std::move(child), index);
        return raw;
    }

protected:
    // Frees every child now, for owners whose children must not outlive some of the owner's own members.
    void destroyChildren() { children_.clear(); }

private:
    void attach(std::unique_ptr<Node> child, std::size_t index = static_cast<std::size_t>(-1));

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
};

} // namespace engine::scene
