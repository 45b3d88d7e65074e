// The window's framebuffer: binding for the 2D pass and read-back.
#include "engine/render/Screen.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace engine::render {

void beginScreenPass(int pixelWidth, int pixelHeight)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth, pixelHeight);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

image::Bitmap readScreen(int pixelWidth, int pixelHeight)
{
    image::Bitmap picture(pixelWidth, pixelHeight);
    if (picture.isEmpty())
        return picture;
    const std::size_t row = std::size_t(pixelWidth) * 4;
    std::vector<std::uint8_t> rows(row * pixelHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom.
    for (int y = 0; y < pixelHeight; ++y)
        std::memcpy(picture.bits() + row * y, rows.data() + row * (pixelHeight - 1 - y), row);
    for (std::size_t i = 3; i < picture.byteCount(); i += 4)
        picture.bits()[i] = 255;
    picture.markChanged();
    return picture;
}

} // namespace engine::render
