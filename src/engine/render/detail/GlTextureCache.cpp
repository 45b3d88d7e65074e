// Bitmap upload into mipmapped GL textures, the mipmaps made on the CPU.
#include "engine/render/detail/GlTextureCache.h"

#include "engine/image/HalfSize.h"

#include <epoxy/gl.h>

#include <iostream>

namespace engine::render {

namespace {

// One level of the bound texture: replaced in place when the texture keeps its size, made anew otherwise.
void upload(int level, const image::Bitmap& picture, bool sameSize)
{
    if (sameSize)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, picture.width(), picture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.bits());
    else
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, picture.width(), picture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.bits());
}

// An upload the GL refused leaves the texture black: that is said on standard error, never left silent.
void reportUploadErrors(const image::Bitmap& bitmap)
{
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        std::cerr << "Uploading a texture of " << bitmap.width() << " x " << bitmap.height()
                  << " pixels failed (GL error 0x" << std::hex << error << std::dec << ")." << std::endl;
}

} // namespace

unsigned GlTextureCache::textureFor(const image::Bitmap& bitmap)
{
    if (bitmap.isEmpty())
        return 0;
    Entry& e = entries_[&bitmap];
    if (e.texture && e.version == bitmap.version() && e.width == bitmap.width() && e.height == bitmap.height())
        return e.texture.name();

    const bool fresh = !e.texture;
    if (fresh)
        e.texture = gl::Texture::create();
    if (largestSide_ == 0)
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestSide_);
    // A side above what the GL takes would leave the texture undefined: the first mipmap level that fits goes up
    // as the base instead. The bitmap itself keeps its size.
    const image::Bitmap* base = &bitmap;
    image::Bitmap fitted;
    while (base->width() > largestSide_ || base->height() > largestSide_) {
        fitted = image::halfSize(*base);
        base = &fitted;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, e.texture.name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows go up top row first, so texture coordinate v = 0 is the picture's top edge.
    const bool sameSize = !fresh && e.width == bitmap.width() && e.height == bitmap.height();
    upload(0, *base, sameSize);
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The smaller levels are made here rather than by glGenerateMipmap, which on llvmpipe renders each level
    // through shaders compiled for the purpose: 50 to 100 ms per kind of texture at start-up, against a few
    // milliseconds of plain averaging.
    const image::Bitmap* previous = base;
    image::Bitmap level;
    for (int k = 1; previous->width() > 1 || previous->height() > 1; ++k) {
        level = image::halfSize(*previous);
        upload(k, level, sameSize);
        previous = &level;
    }
    reportUploadErrors(bitmap);
    e.version = bitmap.version();
    e.width = bitmap.width();
    e.height = bitmap.height();
    return e.texture.name();
}

} // namespace engine::render
