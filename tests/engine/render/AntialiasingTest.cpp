// Which way of smoothing edges the renderer takes for a GL's renderer string, and that a forced way wins.
#include "engine/render/Antialiasing.h"

#include <gtest/gtest.h>

using engine::render::Antialiasing;
using engine::render::chooseAntialiasing;

TEST(Antialiasing, SoftwareRasterisersGetTheEdgeFilterAndEveryOtherRendererMultisampling)
{
    // The AMD string names LLVM too and still gets multisampling, so that word alone must not
    // decide; the upper-case LLVMPIPE shows that letter case must not either. An empty string
    // counts as hardware.
    const struct {
        const char* renderer;
        Antialiasing chosen;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Antialiasing::EdgeFilter},
        {"LLVMPIPE", Antialiasing::EdgeFilter},
        {"softpipe", Antialiasing::EdgeFilter},
        {"Mesa DRI SWRast", Antialiasing::EdgeFilter},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Antialiasing::Multisample},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", Antialiasing::Multisample},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", Antialiasing::Multisample},
        {"", Antialiasing::Multisample},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseAntialiasing(Antialiasing::ByRenderer, c.renderer), c.chosen) << c.renderer;
        // The predicate has to agree with the choice on each string, or code asking one would
        // contradict the other.
        EXPECT_EQ(engine::render::isSoftwareRenderer(c.renderer), c.chosen == Antialiasing::EdgeFilter) << c.renderer;
    }
}

TEST(Antialiasing, ForcedWayHoldsWhateverTheRenderer)
{
    // Two of the four pairs go against what ByRenderer would pick: llvmpipe with Multisample and
    // the NVIDIA card with EdgeFilter.
    for (const char* renderer : {"llvmpipe (LLVM 15.0.6, 256 bits)", "NVIDIA GeForce RTX 3060/PCIe/SSE2"})
        for (const Antialiasing forced : {Antialiasing::Multisample, Antialiasing::EdgeFilter})
            EXPECT_EQ(chooseAntialiasing(forced, renderer), forced) << renderer;
}
