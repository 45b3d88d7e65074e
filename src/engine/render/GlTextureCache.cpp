// Bitmap upload into mipmapped GL textures.
#include "engine/render/GlTextureCache.h"

#include <epoxy/gl.h>

namespace engine::render {

// Keeps one texture per bitmap address and uploads again only when the version stamp or size
// differs from the entry's record. An upload replaces level 0, rebuilds the smaller levels from it
// and then records the new stamp and size. It leaves texture unit 0 active with nothing but its 2D
// binding cleared to the uploaded texture, whereas a hit touches no GL state.
unsigned GlTextureCache::textureFor(const image::Bitmap& bitmap)
{
    if (bitmap.isEmpty())
        return 0;
    Entry& e = entries_[&bitmap];
    if (e.texture && e.version == bitmap.version() && e.width == bitmap.width() && e.height == bitmap.height())
        return e.texture.name();

    // Taken before create(), since the storage and filter steps below still need to know.
    const bool fresh = !e.texture;
    if (fresh)
        e.texture = gl::Texture::create();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, e.texture.name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows go up top row first, so texture coordinate v = 0 is the picture's top edge.
    if (fresh || e.width != bitmap.width() || e.height != bitmap.height())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width(), bitmap.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.bits());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bitmap.width(), bitmap.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        bitmap.bits());
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Both uploads write level 0 only, so without this the minifying filter would read stale or
    // missing levels.
    glGenerateMipmap(GL_TEXTURE_2D);
    e.version = bitmap.version();
    e.width = bitmap.width();
    e.height = bitmap.height();
    return e.texture.name();
}

} // namespace engine::render
