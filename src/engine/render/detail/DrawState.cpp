// Setting the 3D passes' GL state.
#include "engine/render/detail/DrawState.h"

#include <epoxy/gl.h>

namespace engine::render {

// Sets GL state in two layers: beginViewPass once per view, then applyDrawState before each draw
// for what differs between objects.
void beginViewPass()
{
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors: 0.5 drawn over an empty target leaves 0.5, where the colour
    // factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glCullFace(GL_BACK);
}

void applyDrawState(const DrawState& state)
{
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    if (state.cullBackFaces)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glFrontFace(state.mirrored ? GL_CCW : GL_CW);
}

} // namespace engine::render
