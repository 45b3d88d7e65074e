// Generation and deletion of GL object names, one pair of calls per kind.
#include "engine/render/detail/GlObjects.h"

#include <epoxy/gl.h>

namespace engine::render::gl {

namespace {

// Declared without a body, so a kind that has no specialisation below stops the build instead of
// reaching the wrong GL calls.
template <ObjectKind Kind>
struct Calls;
template <>
struct Calls<ObjectKind::Buffer> {
    static void make(GLuint* n) { glGenBuffers(1, n); }
    static void drop(const GLuint* n) { glDeleteBuffers(1, n); }
};
template <>
struct Calls<ObjectKind::VertexArray> {
    static void make(GLuint* n) { glGenVertexArrays(1, n); }
    // Vertex arrays, like framebuffers, are not shared between contexts: in another context the
    // same number may name a different object.
    static void drop(const GLuint* n) { glDeleteVertexArrays(1, n); }
};
template <>
struct Calls<ObjectKind::Texture> {
    static void make(GLuint* n) { glGenTextures(1, n); }
    static void drop(const GLuint* n) { glDeleteTextures(1, n); }
};
template <>
struct Calls<ObjectKind::Renderbuffer> {
    static void make(GLuint* n) { glGenRenderbuffers(1, n); }
    static void drop(const GLuint* n) { glDeleteRenderbuffers(1, n); }
};
template <>
struct Calls<ObjectKind::Framebuffer> {
    static void make(GLuint* n) { glGenFramebuffers(1, n); }
    static void drop(const GLuint* n) { glDeleteFramebuffers(1, n); }
};
template <>
struct Calls<ObjectKind::Sampler> {
    static void make(GLuint* n) { glGenSamplers(1, n); }
    static void drop(const GLuint* n) { glDeleteSamplers(1, n); }
};

} // namespace

template <ObjectKind Kind>
Object<Kind> Object<Kind>::create()
{
    // Stays 0 if the GL reports an error instead of generating a name, which gives an object that
    // owns nothing.
    GLuint name = 0;
    Calls<Kind>::make(&name);
    return Object(name);
}

template <ObjectKind Kind>
void Object<Kind>::reset()
{
    // GL ignores a deletion of name 0, but the call itself needs a context; skipping it lets empty
    // objects be destroyed without one.
    if (name_ != 0) {
        const GLuint name = name_;
        Calls<Kind>::drop(&name);
        // Makes a second reset, such as the destructor's after an explicit one, do nothing; GL may
        // have given the number out again by then.
        name_ = 0;
    }
}

// The member bodies are visible only here, so a new kind needs its line in this list as well as
// its Calls, or its users fail to link.
template class Object<ObjectKind::Buffer>;
template class Object<ObjectKind::VertexArray>;
template class Object<ObjectKind::Texture>;
template class Object<ObjectKind::Renderbuffer>;
template class Object<ObjectKind::Framebuffer>;
template class Object<ObjectKind::Sampler>;

} // namespace engine::render::gl
