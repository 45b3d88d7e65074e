// Mesa's software rasteriser spends much of a frame filtering textures between two mipmap levels. Asked for its
// "brilinear" filtering, it blends the two levels only near the switch from one to the next, as graphics cards'
// drivers commonly do: the island looks the same (340 of the eye view's 384,000 pixels differ, 4 of them by more
// than 1 %) and its 3D views take about a tenth less time (a fifth in the scene benchmark).
#include "engine/render/detail/MipmapBlending.h"

#include <cstdlib>

namespace engine::render {

void preferCheaperMipmapBlending()
{
    setenv("GALLIVM_PERF", "brilinear", 0);
}

} // namespace engine::render
