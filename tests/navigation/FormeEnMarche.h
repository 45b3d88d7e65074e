// A main form past its first tick, ready to walk, for the navigation tests; and a stand-in for the picture the
// renderer keeps of the main view.
#pragma once

#include "app/Principale.h"

#include <memory>

namespace essai {

// A picture of the requested size, every pixel the given colour.
class ImageFixe : public engine::ui::FrameSource {
public:
    explicit ImageFixe(engine::image::Rgba8 couleur = {10, 20, 30, 255}) : couleur_(couleur) {}
    engine::image::Bitmap copyToBitmap(int width, int height) const override
    {
        engine::image::Bitmap b(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                b.setPixel(x, y, couleur_);
        return b;
    }

private:
    engine::image::Rgba8 couleur_;
};

// What the renderer leaves on the main view once it has drawn a frame through `camera`.
inline void rendreUneImage(TfPrincipale& form, const engine::ui::FrameSource& image,
                           const engine::scene::Camera* camera)
{
    form.viewport->context = &image;
    form.viewport->framesRendered += 1;
    form.viewport->lastFrameCamera = camera;
}

// A form whose first tick has taken the minimap's snapshot, with the view 800 x 480 as at design size.
class FormeEnMarche {
public:
    FormeEnMarche() : form_(std::make_unique<TfPrincipale>(TIDEWICK_SOURCE_DIR "/textures"))
    {
        form_->viewport->bounds = {0, 0, 800, 480};
        rendreUneImage(*form_, image_, form_->Camera3);
        form_->faniPrincipaleProcess();
    }
    TfPrincipale& operator*() { return *form_; }
    TfPrincipale* operator->() { return form_.get(); }

private:
    ImageFixe image_;
    std::unique_ptr<TfPrincipale> form_;
};

} // namespace essai
