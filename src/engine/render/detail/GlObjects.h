// Move-only owners of GL object names. A default-constructed one owns nothing and needs no context, so they can
// be members of objects built before a context exists (or in tests without one).
#pragma once

#include <utility>

namespace engine::render::gl {

enum class ObjectKind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Sampler };

template <ObjectKind Kind>
class Object {
public:
    Object() = default;
    // Generates a new name; needs a current context.
    static Object create();

    ~Object() { reset(); }
    Object(Object&& other) noexcept : name_(std::exchange(other.name_, 0u)) {}
    Object& operator=(Object&& other) noexcept
    {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0u);
        }
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    unsigned name() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    // Deletes the GL object (needs the context it was made in); a no-op when nothing is owned.
    void reset();

private:
    explicit Object(unsigned name) : name_(name) {}
    unsigned name_ = 0;
};

using Buffer = Object<ObjectKind::Buffer>;
using VertexArray = Object<ObjectKind::VertexArray>;
using Texture = Object<ObjectKind::Texture>;
using Renderbuffer = Object<ObjectKind::Renderbuffer>;
using Framebuffer = Object<ObjectKind::Framebuffer>;
using Sampler = Object<ObjectKind::Sampler>;

} // namespace engine::render::gl
