// The edge filter's programs and its two full-screen draws.
#include "engine/render/detail/EdgeFilter.h"

#include "engine/render/detail/ShaderSources.h"

#include <epoxy/gl.h>

namespace engine::render {

namespace {

// The overlay's texture unit; the picture is on unit 0.
constexpr int kOverlayUnit = 1;

} // namespace

EdgeFilter::Pass EdgeFilter::build(const char* label, const char* fragmentSource)
{
    Pass pass{gl::ShaderProgram::build(shaders::kFullScreenVertex, fragmentSource, label)};
    pass.texel = pass.program.uniform("uTexel");
    pass.origin = pass.program.uniform("uOrigin");
    pass.overlayRect = pass.program.uniform("uOverlayRect");
    glUseProgram(pass.program.name());
    glUniform1i(pass.program.uniform("uPicture"), 0);
    glUniform1i(pass.program.uniform("uOverlay"), kOverlayUnit);
    glUseProgram(0);
    return pass;
}

EdgeFilter::EdgeFilter()
    : mark_(build("edge marks", shaders::edgeMarkFragment().c_str())),
      smooth_(build("edge smoothing", shaders::edgeSmoothFragment().c_str())),
      noVertices_(gl::VertexArray::create())
{
}

void EdgeFilter::draw(const Pass& pass, Placement at, const Overlay* overlay) const
{
    glUseProgram(pass.program.name());
    glUniform2f(pass.texel, 1.0f / float(at.width), 1.0f / float(at.height));
    glUniform2i(pass.origin, at.x, at.y);
    if (overlay) {
        const Placement& a = overlay->area;
        glUniform4i(pass.overlayRect, a.x, a.y, a.x + a.width, a.y + a.height);
    } else {
        glUniform4i(pass.overlayRect, 0, 0, 0, 0);
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void EdgeFilter::apply(unsigned source, unsigned target, Placement at, const Overlay* overlay) const
{
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(at.x, at.y, at.width, at.height);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    if (overlay) {
        glActiveTexture(GLenum(GL_TEXTURE0 + kOverlayUnit));
        glBindTexture(GL_TEXTURE_2D, overlay->texture);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(noVertices_.name());

    // The triangle lies at depth 0.5. The first pass writes it where it keeps a pixel as it is, so the second,
    // at the same depth, passes only where the first left the cleared depth: on the edges.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    draw(mark_, at, overlay);
    glDepthMask(GL_FALSE);
    draw(smooth_, at, overlay);

    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (overlay) {
        glActiveTexture(GLenum(GL_TEXTURE0 + kOverlayUnit));
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
}

} // namespace engine::render
