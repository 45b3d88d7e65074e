// Framebuffers of a view: creation on resize, the multisample resolve or the edge filter, and the read-back.
#include "engine/render/detail/ViewTarget.h"

#include "engine/core/Errors.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace engine::render {

namespace {

// Keeps the framebuffers a view is drawn into and brings its picture into one single-sampled
// colour texture. prepare builds a multisampled, an edge-filtered or a plain layout, and
// bindForDrawing picks the framebuffer that layout draws into. resolve must follow the drawing: it
// blits the samples, or just marks the filter as waiting. The filter then runs when texture or
// copyToBitmap needs the picture, or filterOnto sends the result straight to another framebuffer.
void requireComplete(const char* which)
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw Error(std::string("The ") + which + " framebuffer of a 3D view is incomplete (status " +
                    std::to_string(status) + "); is the requested sample count supported?");
}

// RGBA8, sampled linearly (a view drawn at another size is stretched; the edge filter reads between pixels) and
// clamped at its borders.
gl::Texture colourTexture(int width, int height)
{
    gl::Texture texture = gl::Texture::create();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter reads mipmaps, which are never made here; without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// `samples` 0: a single-sampled one.
gl::Renderbuffer renderbuffer(GLenum format, int samples, int width, int height)
{
    gl::Renderbuffer buffer = gl::Renderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return buffer;
}

} // namespace

// One size serves the texture, the renderbuffers and the viewport, so each side takes the smallest
// of the three limits: 16384, 8192 and 16384 give 8192.
LargestPicture largestPicture()
{
    GLint renderbuffer = 0, texture = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return {std::min({int(renderbuffer), int(texture), int(viewport[0])}),
            std::min({int(renderbuffer), int(texture), int(viewport[1])})};
}

bool ViewTarget::prepare(int width, int height, int samples, const EdgeFilter* filter, LargestPicture largest)
{
    width = std::min(width, largest.width);
    height = std::min(height, largest.height);
    // Compared after clamping: a width of 10000 under a limit of 8192 is stored as 8192, so asking
    // for 10000 again matches and rebuilds nothing.
    if (width == width_ && height == height_ && samples == samples_ && filter == filter_)
        return false;
    width_ = width;
    height_ = height;
    samples_ = samples;
    filter_ = filter;
    filterWaits_ = false;
    // bindForDrawing and resolve choose their path by which framebuffers exist, so those of the
    // previous layout must go before the new one is built.
    multisampled_.reset();
    multisampledColour_.reset();
    multisampledDepth_.reset();
    unfiltered_.reset();
    unfilteredColour_.reset();
    edgeMarks_.reset();
    depth_.reset();

    colour_ = colourTexture(width, height);
    resolved_ = gl::Framebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.name(), 0);

    if (samples > 0) {
        // Checked with colour alone: with multisampling this framebuffer only receives the blit,
        // and depth stays with the samples.
        requireComplete("resolved");
        multisampledColour_ = renderbuffer(GL_RGBA8, samples, width, height);
        multisampledDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, samples, width, height);
        multisampled_ = gl::Framebuffer::create();
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.name());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColour_.name());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multisampledDepth_.name());
        requireComplete("multisampled");
    } else if (filter) {
        // The filter draws into resolved_ with this depth attachment of its own, while the scene's
        // depth buffer goes to unfiltered_ below.
        edgeMarks_ = renderbuffer(GL_DEPTH_COMPONENT16, 0, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, edgeMarks_.name());
        requireComplete("filtered");
        unfilteredColour_ = colourTexture(width, height);
        depth_ = renderbuffer(GL_DEPTH_COMPONENT24, 0, width, height);
        unfiltered_ = gl::Framebuffer::create();
        glBindFramebuffer(GL_FRAMEBUFFER, unfiltered_.name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, unfilteredColour_.name(), 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.name());
        requireComplete("unfiltered");
    } else {
        depth_ = renderbuffer(GL_DEPTH_COMPONENT24, 0, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.name());
        requireComplete("single-sampled");
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // True means the attachments are new and hold no picture yet; the framebuffer binding has
    // changed too, so bindForDrawing must come before drawing.
    return true;
}

void ViewTarget::bindForDrawing() const
{
    const gl::Framebuffer& drawn = multisampled_ ? multisampled_ : unfiltered_ ? unfiltered_ : resolved_;
    glBindFramebuffer(GL_FRAMEBUFFER, drawn.name());
    glViewport(0, 0, width_, height_);
}

void ViewTarget::resolve()
{
    if (multisampled_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.name());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.name());
        // A multisample resolve needs source and destination rectangles of equal size, which holds
        // as both were made from width_ and height_.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Filtering is put off so that filterOnto can write directly to its destination without a pass
    // through colour_.
    filterWaits_ = bool(unfiltered_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned ViewTarget::texture() const
{
    // The flag is cleared after filtering, so further calls return the same texture at no cost
    // until the next resolve.
    if (filterWaits_) {
        filter_->apply(unfilteredColour_.name(), resolved_.name(), {0, 0, width_, height_});
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        filterWaits_ = false;
    }
    return colour_.name();
}

bool ViewTarget::filterOnto(unsigned framebuffer, EdgeFilter::Placement at, const EdgeFilter::Overlay* overlay) const
{
    // The filter runs pixel for pixel, so a placement of another size is refused with nothing
    // drawn. On success the flag stays set, as colour_ has still not been filled and texture may
    // yet be asked for it.
    if (!filterWaits_ || at.width != width_ || at.height != height_)
        return false;
    filter_->apply(unfilteredColour_.name(), framebuffer, at, overlay);
    return true;
}

image::Bitmap ViewTarget::copyToBitmap(int width, int height) const
{
    image::Bitmap picture(std::max(width, 0), std::max(height, 0));
    const int columns = std::min(picture.width(), width_), rows = std::min(picture.height(), height_);
    if (columns <= 0 || rows <= 0)
        return picture;
    // Called for its effect: a waiting filter must run before resolved_ is read.
    texture();
    const std::size_t rowBytes = std::size_t(columns) * 4;
    std::vector<std::uint8_t> read(rowBytes * std::size_t(rows));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.name());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Together with the zero row length this packs rows tightly, matching rowBytes whatever pack
    // state was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // The top `rows` rows of the picture; GL numbers rows from the bottom.
    glReadPixels(0, height_ - rows, columns, rows, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const std::size_t pictureRow = std::size_t(picture.width()) * 4;
    // Turns the picture over: with 60 rows copied from a view 100 high, reading starts at GL row
    // 40, and bitmap row 0 takes read row 59, which is GL row 99. The two strides differ when the
    // bitmap is wider than the view.
    for (int y = 0; y < rows; ++y)
        std::memcpy(picture.bits() + pictureRow * std::size_t(y), read.data() + rowBytes * std::size_t(rows - 1 - y),
                    rowBytes);
    picture.markChanged();
    return picture;
}

} // namespace engine::render
