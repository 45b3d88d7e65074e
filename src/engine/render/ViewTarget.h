// A view's own offscreen picture: a multisampled colour and depth target resolved into a texture, read back
// for snapshots.
#pragma once

#include "engine/render/GlObjects.h"
#include "engine/ui/Viewport3D.h"

namespace engine::render {

class ViewTarget final : public ui::FrameSource {
public:
    // Makes the GL objects for this size and sample count (0: no multisampling); they are made again only when
    // one of the two changes. A side above the GL's largest framebuffer is cut down to it.
    void prepare(int width, int height, int samples);
    // The framebuffer the view's pass draws into, with the viewport set to the whole target.
    void bindForDrawing() const;
    // Brings the drawn picture into the texture (a blit from the multisampled target when there is one).
    void resolve() const;
    // The resolved colour texture, RGBA8, rows bottom-up as GL stores them.
    unsigned texture() const { return colour_.name(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Reads the resolved picture back (needs the context current): top row first, RGBA; the part of the
    // requested rectangle beyond the picture stays fully transparent.
    image::Bitmap copyToBitmap(int width, int height) const override;

private:
    int width_ = 0;
    int height_ = 0;
    int samples_ = -1;
    gl::Framebuffer multisampled_;
    gl::Renderbuffer multisampledColour_;
    gl::Renderbuffer multisampledDepth_;
    gl::Framebuffer resolved_;
    gl::Texture colour_;
    gl::Renderbuffer depth_;
};

} // namespace engine::render
