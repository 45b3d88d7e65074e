// The living environment's per-render batch: the sea and flag waves computed off the user-interface thread,
// published on it, then the cloud pass.
#pragma once

#include "engine/core/Point3D.h"
#include "engine/scene/MeshData.h"
#include "engine/scene/Objects.h"
#include "environment/BackgroundWorker.h"

#include <array>
#include <cstdint>
#include <functional>

namespace environment {

// A plane to wave and the arguments of its pass, taken on the user-interface thread when a batch starts.
struct SurfacePass {
    engine::scene::Plane* plane = nullptr;
    engine::Point3D origine;
    engine::Point3D centre;
    engine::Point3D vague;
    int n = 0;
};

// Every render of the sea applies one batch: the sea pass, the flag pass and the cloud pass, in that order.
// A batch is computed on the background thread into private copies of the two meshes while the scene keeps
// being drawn from the published ones, and applied before the next render is drawn (`finish`), or at the
// latest by the next call of `render`: the finished vertex buffers are swapped into the planes, the clock
// advanced, then the cloud pass runs. Everything the scene or the renderer can see changes on the
// user-interface thread only, and never more than one batch is in flight: a render that finds the previous
// batch unfinished waits for it, so each render still gets exactly one of each pass.
// The result always equals running the three passes directly at the moment the batch is applied: if a pass
// failed in the background, or its plane or the clock were changed after the batch started, that pass is run
// again right there on the published data, as a direct call would.
class EnvironmentPasses {
public:
    // `temps` is the wave clock the surface passes advance; `cloudPass` runs on the user-interface thread.
    EnvironmentPasses(float& temps, std::function<void()> cloudPass);
    // Waits for the batch in flight and drops it: the scene is going away.
    ~EnvironmentPasses();
    EnvironmentPasses(const EnvironmentPasses&) = delete;
    EnvironmentPasses& operator=(const EnvironmentPasses&) = delete;

    // Once per render of the sea, on the user-interface thread: applies the batch started by the previous
    // call if `finish` has not, then starts the next one with these surfaces.
    void render(const SurfacePass& sea, const SurfacePass& flag);
    // Waits for the batch in flight, if any, and applies it; called before a render gathers the scene, so
    // that the render shows it.
    void finish();

private:
    struct Surface {
        SurfacePass pass;
        // The private mesh the background pass writes; between batches it mirrors the plane's layout.
        engine::scene::MeshData buffer;
        const engine::scene::Plane* mirrored = nullptr;
        std::uint64_t publishedVersion = 0; // the plane's data version right after the last swap
        std::uint64_t startVersion = 0;
        float startTime = 0;
        float endTime = 0;
        bool done = false;
    };

    void prepare(Surface& surface, const SurfacePass& pass);
    void compute(float temps);
    void publish(Surface& surface);

    float& temps_;
    std::function<void()> cloudPass_;
    std::array<Surface, 2> surfaces_; // the sea, then the flag
    bool inFlight_ = false;
    // Last: destroyed first, so the job in hand ends before the buffers it writes go.
    BackgroundWorker worker_;
};

} // namespace environment
