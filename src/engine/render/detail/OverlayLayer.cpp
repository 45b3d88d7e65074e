// The overlay layer's texture, its framebuffer and the draw that lays it over the window.
#include "engine/render/detail/OverlayLayer.h"

#include "engine/render/detail/ShaderSources.h"

#include <epoxy/gl.h>

namespace engine::render {

// Keeps 2D drawing in a window-sized texture and copies a rectangle of it onto the window.
// beginDrawing binds and clears the framebuffer, the caller draws into it, and layOver then
// samples the texture, as often as wanted without redrawing. The size stored by beginDrawing is
// what layOver divides by to get texture coordinates.
OverlayLayer::OverlayLayer()
    : program_(gl::ShaderProgram::build(shaders::kLayerVertex, shaders::kPictureCopyFragment, "overlay layer")),
      noVertices_(gl::VertexArray::create())
{
    glUseProgram(program_.name());
    // Texture unit 0 is the one layOver binds to; the program keeps the value, so it is set once.
    glUniform1i(program_.uniform("uPicture"), 0);
    place_ = program_.uniform("uPlace");
    glUseProgram(0);
}

void OverlayLayer::beginDrawing(int pixelWidth, int pixelHeight)
{
    if (!texture_ || pixelWidth != width_ || pixelHeight != height_) {
        texture_ = gl::Texture::create();
        glBindTexture(GL_TEXTURE_2D, texture_.name());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixelWidth, pixelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        framebuffer_ = gl::Framebuffer::create();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.name(), 0);
        width_ = pixelWidth;
        height_ = pixelHeight;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the colour mask, so either one left over from earlier
    // drawing would keep old pixels in the layer.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void OverlayLayer::layOver(const ScreenPass& screen, int x, int y, int width, int height) const
{
    if (!texture_ || width <= 0 || height <= 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const int bottom = screen.bottomOf(y, height);
    glViewport(x, bottom, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.name());
    glUseProgram(program_.name());
    // Pixels become fractions of the layer: x 200 and width 400 in a layer 800 wide give 0.25 and
    // 0.5, so the shader samples from 0.25 to 0.75.
    glUniform4f(place_, float(x) / float(width_), float(bottom) / float(height_), float(width) / float(width_),
                float(height) / float(height_));
    // The shader makes its corners from gl_VertexID, but a core profile still needs a vertex array
    // bound to draw.
    glBindVertexArray(noVertices_.name());
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
}

} // namespace engine::render
