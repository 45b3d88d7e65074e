// A one-sample picture smoothed by a post-process filter, judged against the multisampled picture of the same
// frame: how far each lies from it on the edges that multisampling smooths, and away from every edge.
#pragma once

#include "engine/image/Bitmap.h"
#include "support/PictureDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tidewick::testing {

// A difference one can see on a flat colour.
constexpr int kVisibleDifference = 4;

struct PictureError {
    double sum = 0;
    int most = 0;
    int count = 0;
    int visible = 0;
    void add(int difference)
    {
        sum += difference;
        most = std::max(most, difference);
        visible += difference > kVisibleDifference;
        ++count;
    }
    double mean() const { return count ? sum / count : 0; }
};

// Errors against the multisampled picture, gathered over one frame or several.
struct SmoothingJudgement {
    // Edge pixels: where multisampling changes the one-sample picture by more than a faint step.
    PictureError plainOnEdges, filteredOnEdges;
    // More than two pixels from any edge pixel and from any sharp step of the multisampled picture (an edge that
    // multisampling leaves as it is, such as one along a pixel row): textures, faces, the sky.
    PictureError plainAway, filteredAway;

    // Multisampling changes an edge pixel by more than this; a sharp step, one that multisampling may leave as it
    // is (along a pixel row), is steeper than this between neighbouring pixels.
    static constexpr int kEdgeStep = 16, kSharpStep = 48;

    // Adds the pixels of one frame drawn three ways.
    void add(const engine::image::Bitmap& multisampled, const engine::image::Bitmap& plain,
             const engine::image::Bitmap& filtered)
    {
        constexpr int kBand = 2;
        const int width = multisampled.width(), height = multisampled.height();
        const auto at = [width](int x, int y) { return std::size_t(y * width + x); };
        std::vector<char> edge(std::size_t(width * height)), step(std::size_t(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const engine::image::Rgba8 p = multisampled.pixel(x, y);
                edge[at(x, y)] = pictureDifference(p, plain.pixel(x, y)) > kEdgeStep;
                step[at(x, y)] = (x + 1 < width && pictureDifference(p, multisampled.pixel(x + 1, y)) > kSharpStep) ||
                                 (y + 1 < height && pictureDifference(p, multisampled.pixel(x, y + 1)) > kSharpStep);
            }
        const auto nearEdge = [&](int x, int y) {
            for (int v = std::max(y - kBand, 0); v <= std::min(y + kBand, height - 1); ++v)
                for (int u = std::max(x - kBand, 0); u <= std::min(x + kBand, width - 1); ++u)
                    if (edge[at(u, v)] || step[at(u, v)])
                        return true;
            return false;
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const engine::image::Rgba8 want = multisampled.pixel(x, y);
                if (edge[at(x, y)]) {
                    plainOnEdges.add(pictureDifference(plain.pixel(x, y), want));
                    filteredOnEdges.add(pictureDifference(filtered.pixel(x, y), want));
                } else if (!nearEdge(x, y)) {
                    plainAway.add(pictureDifference(plain.pixel(x, y), want));
                    filteredAway.add(pictureDifference(filtered.pixel(x, y), want));
                }
            }
    }
};

// The criterion: on the edges, at most half the one-sample picture's mean error. Away from them, a mean error no
// worse than the one-sample picture's but for a faint step, and no more pixels visibly off but for one in a
// thousand: a blurred texture moves the grain of a whole surface. A few pixels may be off by more than the
// one-sample picture ever is: a silhouette too faint for either mark (a step under the sharp one that
// multisampling changes by less than a faint step) is still an edge to the filter, which may lay it on the far
// side of a pixel from where multisampling does, off by up to half its step. No pixel may be off by a sharp step.
inline ::testing::AssertionResult meetsSmoothingCriterion(const SmoothingJudgement& j)
{
    constexpr double kMeanTolerance = 0.2;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (j.filteredOnEdges.mean() > 0.5 * j.plainOnEdges.mean() ||
        j.filteredAway.mean() > j.plainAway.mean() + kMeanTolerance ||
        j.filteredAway.visible > j.plainAway.visible + j.plainAway.count / 1000 ||
        j.filteredAway.most >= SmoothingJudgement::kSharpStep)
        result = ::testing::AssertionFailure();
    return result << "on " << j.plainOnEdges.count << " edge pixels, mean error one sample " << j.plainOnEdges.mean()
                  << ", filtered " << j.filteredOnEdges.mean() << "; on " << j.plainAway.count
                  << " pixels away from the edges, mean one sample " << j.plainAway.mean() << ", filtered "
                  << j.filteredAway.mean() << ", visibly off one sample " << j.plainAway.visible << ", filtered "
                  << j.filteredAway.visible << ", largest one sample " << j.plainAway.most << ", filtered "
                  << j.filteredAway.most;
}

} // namespace tidewick::testing
