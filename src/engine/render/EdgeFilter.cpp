// The edge filter's program and its full-screen draw.
#include "engine/render/EdgeFilter.h"

#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>

namespace engine::render {

// Builds one program and uses it to draw a single triangle that reads a source texture and writes
// a target framebuffer. The sampler's unit is set once at construction, while the texel size is
// set on each draw.
EdgeFilter::EdgeFilter()
    : program_(gl::ShaderProgram::build(shaders::kFullScreenVertex, shaders::kEdgeFilterFragment, "edge filter")),
      noVertices_(gl::VertexArray::create()), texel_(program_.uniform("uTexel"))
{
    // glUniform1i writes to the program in use, so this must come first.
    glUseProgram(program_.name());
    glUniform1i(program_.uniform("uPicture"), 0);
    glUseProgram(0);
}

void EdgeFilter::apply(unsigned source, unsigned target, int width, int height) const
{
    // `source` must not be attached to `target`: sampling a texture while drawing into it is
    // undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.name());
    glUniform2f(texel_, 1.0f / float(width), 1.0f / float(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(noVertices_.name());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace engine::render
