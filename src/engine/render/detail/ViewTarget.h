// A view's own offscreen picture: colour and depth drawn at one sample or multisampled, resolved or edge-filtered
// into the view's colour texture (or filtered straight onto the window), read back for snapshots.
#pragma once

#include "engine/render/detail/EdgeFilter.h"
#include "engine/render/detail/GlObjects.h"
#include "engine/ui/Viewport3D.h"

namespace engine::render {

// The largest picture, in pixels, that the GL accepts for a view: the least of its renderbuffer, texture and
// viewport limits. They never change for a context, so the renderer reads them once (needs a current context).
struct LargestPicture {
    int width = 0, height = 0;
};
LargestPicture largestPicture();

class ViewTarget final : public ui::FrameSource {
public:
    // Makes the GL objects for this size, sample count (0: no multisampling) and filter (null: none; only with
    // one sample), which must outlive the target; they are made again only when one of these changes. A side
    // above `largest` is cut down to it: a larger view is drawn at that size and shown stretched, rather than not
    // at all. True when it made them, which leaves it without a picture.
    bool prepare(int width, int height, int samples, const EdgeFilter* filter, LargestPicture largest);
    // The framebuffer the view's pass draws into, with the viewport set to the whole target.
    void bindForDrawing() const;
    // Brings the drawn picture into the texture: a blit from the multisampled target. The edge filter's pass over
    // the single-sampled one waits until the picture is asked for (`texture`, `copyToBitmap`) or shown
    // (`filterOnto`): a picture shown on the window is filtered straight onto it, one full-screen pass fewer.
    void resolve();
    // The view's final colour texture, RGBA8, rows bottom-up as GL stores them; filtered first if it waits.
    unsigned texture() const;
    // Filters the waiting picture straight onto `at` in `framebuffer`, which needs a depth buffer for the filter's
    // marks, with `overlay` laid over it when given. False, doing nothing, when no filter waits or `at` is not the
    // picture's size: then show `texture`.
    bool filterOnto(unsigned framebuffer, EdgeFilter::Placement at, const EdgeFilter::Overlay* overlay = nullptr) const;
    int width() const { return width_; }
    int height() const { return height_; }

    // Reads the resolved picture back (needs the context current): top row first, RGBA; the part of the
    // requested rectangle beyond the picture stays fully transparent.
    image::Bitmap copyToBitmap(int width, int height) const override;

private:
    int width_ = 0;
    int height_ = 0;
    int samples_ = -1;
    const EdgeFilter* filter_ = nullptr;
    // The single-sampled picture is drawn but not yet filtered into the texture.
    mutable bool filterWaits_ = false;
    gl::Framebuffer multisampled_;
    gl::Renderbuffer multisampledColour_;
    gl::Renderbuffer multisampledDepth_;
    // Drawn at one sample, before the edge filter.
    gl::Framebuffer unfiltered_;
    gl::Texture unfilteredColour_;
    // The filtered picture's depth buffer: the edge filter's first pass marks there the pixels it keeps.
    gl::Renderbuffer edgeMarks_;
    gl::Framebuffer resolved_;
    gl::Texture colour_;
    gl::Renderbuffer depth_;
};

} // namespace engine::render
