// The window's framebuffer: the final pass's target, copies of rendered pictures onto it, and read-back.
#include "engine/render/Screen.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace engine::render {

ScreenPass::ScreenPass() : source_(gl::Framebuffer::create()) {}

void ScreenPass::begin(int pixelWidth, int pixelHeight)
{
    pixelHeight_ = pixelHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth, pixelHeight);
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
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source_.name());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both the picture and the window count rows from the bottom: only the rectangle's place is turned over.
    const bool sameSize = textureWidth == width && textureHeight == height;
    glBlitFramebuffer(0, 0, textureWidth, textureHeight, x, pixelHeight_ - y - height, x + width, pixelHeight_ - y,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
    for (std::size_t i = 3; i < picture.byteCount(); i += 4)
        picture.bits()[i] = 255;
    picture.markChanged();
    return picture;
}

} // namespace engine::render
