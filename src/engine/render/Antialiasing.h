// How the 3D views that ask for multisampling get smooth edges, and which way suits the GL at hand.
#pragma once

#include <string_view>

namespace engine::render {

enum class Antialiasing {
    // Multisampling on a hardware GL, where it costs next to nothing; one sample and the edge filter on a
    // software rasteriser, which, multisampling, tests depth per sample and shades every rasterised fragment,
    // hidden ones included: there 4x triples the frame.
    ByRenderer,
    Multisample,
    EdgeFilter,
};

// Whether a GL_RENDERER string names one of Mesa's software rasterisers (llvmpipe, softpipe, swrast).
bool isSoftwareRenderer(std::string_view glRenderer);

// The way taken: `requested` itself, or for ByRenderer the one that suits the GL named by `glRenderer`.
Antialiasing chooseAntialiasing(Antialiasing requested, std::string_view glRenderer);

} // namespace engine::render
