// The window's framebuffer: the final pass's target, copies of rendered pictures onto it, and read-back.
#include "engine/render/Screen.h"

#include "engine/render/detail/ShaderSources.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace engine::render {

namespace {

// Draws onto the window's framebuffer, GL name 0, and reads it back. `begin` has to run before
// `copy` in a frame, because it stores the pixel height with which `bottomOf` turns rows counted
// from the top into GL's rows. `copy` then draws one texture over a rectangle, and `readScreen`
// returns what the back buffer holds, turned top row first. The samplers made here use filters
// without mipmaps, so a texture with a single level can be sampled.
gl::Sampler clampedSampler(GLint filter)
{
    gl::Sampler sampler = gl::Sampler::create();
    glSamplerParameteri(sampler.name(), GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler.name(), GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler.name(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler.name(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

bool windowHasDepth()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint kind = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &kind);
    // Asked first because GL raises an error when the size of an absent attachment is queried.
    if (kind == GL_NONE)
        return false;
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return bits > 0;
}

} // namespace

ScreenPass::ScreenPass()
    : program_(gl::ShaderProgram::build(shaders::kFullScreenVertex, shaders::kPictureCopyFragment, "picture copy")),
      noVertices_(gl::VertexArray::create()),
      nearest_(clampedSampler(GL_NEAREST)),
      linear_(clampedSampler(GL_LINEAR)),
      hasDepth_(windowHasDepth())
{
    // A uniform keeps its value in the program, so unit 0 is set once here and `copy` has to bind
    // its texture there.
    glUseProgram(program_.name());
    glUniform1i(program_.uniform("uPicture"), 0);
    glUseProgram(0);
}

void ScreenPass::begin(int pixelWidth, int pixelHeight)
{
    pixelHeight_ = pixelHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth, pixelHeight);
    // A clear obeys the scissor rectangle and the colour mask, so both are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ScreenPass::copy(unsigned texture, int x, int y, int width, int height)
{
    if (!texture || width <= 0 || height <= 0)
        return;
    GLint textureWidth = 0, textureHeight = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    const bool sameSize = textureWidth == width && textureHeight == height;
    // At equal sizes each pixel centre falls on a texel centre, and nearest filtering returns that
    // texel unmixed.
    glBindSampler(0, (sameSize ? nearest_ : linear_).name());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Both the picture and the window count rows from the bottom: only the rectangle's place is turned over.
    glViewport(x, bottomOf(y, height), width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.name());
    glBindVertexArray(noVertices_.name());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    // A bound sampler overrides the filters of whichever texture is on its unit, so it must not
    // stay for later draws.
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

image::Bitmap readScreen(int pixelWidth, int pixelHeight)
{
    image::Bitmap picture(pixelWidth, pixelHeight);
    if (picture.isEmpty())
        return picture;
    const std::size_t row = std::size_t(pixelWidth) * 4;
    std::vector<std::uint8_t> rows(row * std::size_t(pixelHeight));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom.
    for (int y = 0; y < pixelHeight; ++y)
        std::memcpy(picture.bits() + row * std::size_t(y), rows.data() + row * std::size_t(pixelHeight - 1 - y), row);
    // Alpha is the fourth byte of a pixel, hence the start at 3; blending may have left other
    // values there.
    for (std::size_t i = 3; i < picture.byteCount(); i += 4)
        picture.bits()[i] = 255;
    picture.markChanged();
    return picture;
}

} // namespace engine::render
