// Track bar geometry: the thumb travels the slider's length less its own, Min at the left or at the top.
#include "engine/ui/TrackBarGeometry.h"

#include <algorithm>

namespace engine::ui {

// Keeps a reference to the bar and a copy of the rectangle and orientation: value, Min and Max are
// read afresh on each call, so the bar must outlive this object.
TrackBarGeometry::TrackBarGeometry(const TrackBar& bar, RectF rect)
    : bar_(bar), rect_(rect), vertical_(bar.orientation == Orientation::Vertical)
{
}

float TrackBarGeometry::travel() const
{
    // A slider shorter than its thumb has no travel, not a negative one.
    return std::max(0.0f, (vertical_ ? rect_.height : rect_.width) - thumbLength);
}

float TrackBarGeometry::thumbStart() const
{
    const double range = double(bar_.max) - bar_.min;
    // An empty or inverted range puts the thumb at the start instead of dividing by zero. With Min
    // 0, Max 100 and value 25 on a slider 112 wide at x 10, the travel is 100 and the thumb starts
    // at 35.
    const double fraction = range > 0 ? std::clamp((bar_.value() - bar_.min) / range, 0.0, 1.0) : 0.0;
    return (vertical_ ? rect_.y : rect_.x) + static_cast<float>(fraction * travel());
}

double TrackBarGeometry::valueAtThumbStart(float start) const
{
    const float t = travel();
    // Without travel each position means Min, and the division below never meets a zero.
    if (t <= 0)
        return bar_.min;
    // The inverse of thumbStart(): 35 gives (35 - 10) / 100, a quarter of the range, and positions
    // past either end clamp to Min or Max.
    const double fraction = std::clamp((start - (vertical_ ? rect_.y : rect_.x)) / double(t), 0.0, 1.0);
    return bar_.min + fraction * (double(bar_.max) - bar_.min);
}

RectF TrackBarGeometry::thumb() const
{
    const float across = vertical_ ? rect_.width : rect_.height;
    const float thickness = std::min(thumbThickness, across);
    const float offset = (across - thickness) / 2;
    if (vertical_)
        return {rect_.x + offset, thumbStart(), thickness, thumbLength};
    return {thumbStart(), rect_.y + offset, thumbLength, thickness};
}

RectF TrackBarGeometry::track() const
{
    const float across = vertical_ ? rect_.width : rect_.height;
    const float thickness = std::min(trackThickness, across);
    const float offset = (across - thickness) / 2;
    const float length = std::max(0.0f, (vertical_ ? rect_.height : rect_.width) - thumbLength);
    // Starting half a thumb in, the track spans exactly the path of the thumb's centre.
    if (vertical_)
        return {rect_.x + offset, rect_.y + thumbLength / 2, thickness, length};
    return {rect_.x + thumbLength / 2, rect_.y + offset, length, thickness};
}

} // namespace engine::ui
