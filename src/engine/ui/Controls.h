// The 2D controls of a form: layouts, shapes, labels, images with a tint, track bars and check boxes.
#pragma once

#include "engine/core/Color.h"
#include "engine/image/Bitmap.h"
#include "engine/ui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

// Only arranges its children.
class Layout : public Control {
public:
    using Control::Control;
};

// A rectangle with corners rounded by half its shorter side, filled with a stretched bitmap and outlined with
// a vertical gradient.
class RoundRect : public Control {
public:
    using Control::Control;
    image::Bitmap fillBitmap;
    float strokeThickness = 5;
    AlphaColor strokeBottom = 0xFF000000; // gradient offset 0, at the bottom edge
    AlphaColor strokeTop = 0xFF040C74;    // gradient offset 1, at the top edge
};

class Rectangle : public Control {
public:
    using Control::Control;
    AlphaColor fill = 0xFFE0E0E0;
    AlphaColor stroke = 0xFF000000;
    float strokeThickness = 1;
};

enum class TextAlign { Leading, Center, Trailing };

struct Font {
    float size = 0; // 0: the style's default size
    bool bold = false;
    bool semibold = false;
    bool oblique = false;
};

class Label : public Control {
public:
    using Control::Control;
    std::string text;
    Font font;
    AlphaColor color = 0; // 0: the style's label colour
    TextAlign horizontalAlign = TextAlign::Leading;
};

// Replaces the colour of every pixel of its parent image by `color`, keeping the pixel's alpha.
class FillRGBEffect : public scene::Node {
public:
    using Node::Node;
    AlphaColor color = 0xFFFFFFFF;
};

// A picture drawn fitted inside its bounds with its aspect ratio kept, in the version that suits the scale.
class Image : public Control {
public:
    using Control::Control;
    struct ScaledBitmap {
        float scale = 1;
        image::Bitmap bitmap;
    };
    std::vector<ScaledBitmap> bitmaps;
    // The version for a display scale: the smallest scale not below it, else the largest.
    const image::Bitmap* bitmapForScale(float displayScale) const;
    // The first child that is a fill effect, or null.
    FillRGBEffect* effect() const;
};

enum class Orientation { Horizontal, Vertical };

// A slider over [min, max]; its bounds, step and value are floats. A written value is clamped, a value within
// 1e-12 of a bound becomes the bound, any other is snapped to the float nearest the nearest multiple of the
// frequency counted from 0 (halves to even) and clamped again. A vertical slider has its minimum at the top.
class TrackBar : public Control {
public:
    using Control::Control;
    Orientation orientation = Orientation::Horizontal;
    float min = 0;
    float max = 10;
    float frequency = 0;

    float value() const { return value_; }
    void setValue(double v);
    // Fired on every change of the value while the thumb is dragged.
    std::function<void()> onTracking;

private:
    float value_ = 0;
};

class CheckBox : public Control {
public:
    using Control::Control;
    std::string text;
    bool isChecked = false;
};

} // namespace engine::ui
