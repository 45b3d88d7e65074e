// The per-render environment batch: prepared and published on the user-interface thread, computed on the
// background thread.
#include "environment/EnvironmentPasses.h"

#include "environment/AnimerSurface.h"

#include <exception>
#include <utility>

namespace environment {

EnvironmentPasses::EnvironmentPasses(float& temps, std::function<void()> cloudPass)
    : temps_(temps), cloudPass_(std::move(cloudPass))
{
}

EnvironmentPasses::~EnvironmentPasses() = default;

void EnvironmentPasses::render(const SurfacePass& sea, const SurfacePass& flag)
{
    finish();
    prepare(surfaces_[0], sea);
    prepare(surfaces_[1], flag);
    const float temps = temps_;
    worker_.start([this, temps] { compute(temps); });
    inFlight_ = true;
}

void EnvironmentPasses::finish()
{
    if (!inFlight_)
        return;
    worker_.wait();
    inFlight_ = false;
    for (Surface& surface : surfaces_)
        publish(surface);
    cloudPass_();
}

void EnvironmentPasses::prepare(Surface& surface, const SurfacePass& pass)
{
    surface.pass = pass;
    const engine::scene::MeshData& published = pass.plane->data();
    // After a swap the buffer holds the previous heights of the same grid, which the pass overwrites entirely;
    // anything else (first batch, a rebuilt plane, a direct call) needs a fresh copy.
    if (surface.mirrored != pass.plane || surface.publishedVersion != published.version()) {
        surface.buffer.assign(published);
        surface.mirrored = pass.plane;
    }
    surface.startVersion = published.version();
}

void EnvironmentPasses::compute(float temps)
{
    for (Surface& surface : surfaces_) {
        const SurfacePass& p = surface.pass;
        surface.startTime = temps;
        surface.done = false;
        try {
            animerMaillage(surface.buffer, p.origine, p.centre, p.vague, p.n, temps);
            surface.done = true;
        } catch (const std::exception&) {
            // Settled when the batch is applied: the pass is run again there, where a direct call would be.
        }
        surface.endTime = temps;
    }
}

void EnvironmentPasses::publish(Surface& surface)
{
    engine::scene::MeshData& published = surface.pass.plane->data();
    if (surface.done && published.version() == surface.startVersion && temps_ == surface.startTime) {
        std::swap(published.vertices(), surface.buffer.vertices());
        published.markChanged();
        temps_ = surface.endTime;
        surface.publishedVersion = published.version();
        return;
    }
    const SurfacePass& p = surface.pass;
    try {
        animerMaillage(published, p.origine, p.centre, p.vague, p.n, temps_);
    } catch (const std::exception&) {
        // A pass that cannot finish keeps the heights it reached and reports nothing.
    }
    surface.mirrored = nullptr;
}

} // namespace environment
