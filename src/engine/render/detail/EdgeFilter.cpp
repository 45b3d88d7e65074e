// The edge filter's programs and its two full-screen draws.
#include "engine/render/detail/EdgeFilter.h"

#include "engine/render/detail/ShaderSources.h"

#include <epoxy/gl.h>

#include <array>

namespace engine::render {

namespace {

// The overlay's texture unit; the picture is on unit 0.
constexpr int kOverlayUnit = 1;

} // namespace

EdgeFilter::Pass EdgeFilter::build(const char* label, const std::string& fragmentSource)
{
    Pass pass{gl::ShaderProgram::build(shaders::kFullScreenVertex, fragmentSource.c_str(), label)};
    pass.texel = pass.program.uniform("uTexel");
    pass.origin = pass.program.uniform("uOrigin");
    glUseProgram(pass.program.name());
    glUniform1i(pass.program.uniform("uPicture"), 0);
    glUniform1i(pass.program.uniform("uOverlay"), kOverlayUnit);
    glUseProgram(0);
    return pass;
}

EdgeFilter::Passes EdgeFilter::buildPasses(bool overlay)
{
    return {build(overlay ? "edge marks with an overlay" : "edge marks", shaders::edgeMarkFragment(overlay)),
            build(overlay ? "edge smoothing with an overlay" : "edge smoothing", shaders::edgeSmoothFragment(overlay))};
}

EdgeFilter::EdgeFilter()
    : plain_(buildPasses(false)), overlaid_(buildPasses(true)), noVertices_(gl::VertexArray::create())
{
}

void EdgeFilter::draw(const Pass& pass, Placement at)
{
    glUseProgram(pass.program.name());
    glUniform2f(pass.texel, 1.0f / float(at.width), 1.0f / float(at.height));
    glUniform2i(pass.origin, at.x, at.y);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The triangle lies at depth 0.5. The first pass writes it where it keeps a pixel as it is, so the second, at the
// same depth, passes only where the first left the cleared depth: on the edges.
void EdgeFilter::drawPasses(const Passes& passes, Placement at)
{
    glDepthMask(GL_TRUE);
    draw(passes.mark, at);
    glDepthMask(GL_FALSE);
    draw(passes.smooth, at);
}

namespace {

// The parts of `whole` around `hole`, which lies within it: below, above, then left and right of it.
std::array<EdgeFilter::Placement, 4> around(EdgeFilter::Placement whole, EdgeFilter::Placement hole)
{
    const int holeTop = hole.y + hole.height, holeRight = hole.x + hole.width;
    return {{{whole.x, whole.y, whole.width, hole.y - whole.y},
             {whole.x, holeTop, whole.width, whole.y + whole.height - holeTop},
             {whole.x, hole.y, hole.x - whole.x, hole.height},
             {holeRight, hole.y, whole.x + whole.width - holeRight, hole.height}}};
}

} // namespace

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

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (overlay) {
        glEnable(GL_SCISSOR_TEST);
        for (const Placement& part : around(at, overlay->area))
            if (part.width > 0 && part.height > 0) {
                glScissor(part.x, part.y, part.width, part.height);
                drawPasses(plain_, at);
            }
        const Placement& area = overlay->area;
        glScissor(area.x, area.y, area.width, area.height);
        drawPasses(overlaid_, at);
        glDisable(GL_SCISSOR_TEST);
    } else {
        drawPasses(plain_, at);
    }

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
