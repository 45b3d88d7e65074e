// How textures are blended between their mipmap levels on Mesa's software rasteriser.
#pragma once

namespace engine::render {

// Asks Mesa's software rasteriser for its cheaper blending between mipmap levels. The driver reads the choice when
// it loads: call this before the first GL window or context is made. Other drivers ignore it, and a choice of the
// rasteriser's options that the user made stays.
void preferCheaperMipmapBlending();

} // namespace engine::render
