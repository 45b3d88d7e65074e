// Where a track bar's track and thumb lie inside its rectangle, and which value a pointer position means.
#pragma once

#include "engine/core/Point3D.h"
#include "engine/ui/Controls.h"

namespace engine::ui {

class TrackBarGeometry {
public:
    static constexpr float thumbLength = 12;    // along the slider
    static constexpr float thumbThickness = 20; // across it, at most the control's own thickness
    static constexpr float trackThickness = 4;

    // `rect` is where the track bar is drawn (usually its absolute rectangle).
    TrackBarGeometry(const TrackBar& bar, RectF rect);

    RectF track() const;
    RectF thumb() const;
    // The value whose thumb would start at `thumbStart` along the slider's axis (x for a horizontal slider,
    // y for a vertical one, in the coordinates of `rect`), before the slider's own value rules.
    double valueAtThumbStart(float thumbStart) const;
    // The thumb's start along the axis for the bar's current value.
    float thumbStart() const;
    // The coordinate along the axis of a point.
    float along(PointF p) const { return vertical_ ? p.Y : p.X; }

private:
    float travel() const;

    const TrackBar& bar_;
    RectF rect_;
    bool vertical_;
};

} // namespace engine::ui
