// Material sources: a lit material with an optional texture, one flat colour, or one unlit texture.
#pragma once

#include "engine/core/Color.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/Node.h"

namespace engine::scene {

class MaterialSource : public Node {
public:
    using Node::Node;
};

class LightMaterialSource : public MaterialSource {
public:
    using MaterialSource::MaterialSource;
    AlphaColor diffuse = 0xFFFFFFFF;
    AlphaColor ambient = 0xFF202020;
    AlphaColor emissive = 0x00000000;
    AlphaColor specular = 0xFF606060;
    float shininess = 30;
    // Modulates the lit colour when not empty.
    image::Bitmap texture;
};

class ColorMaterialSource : public MaterialSource {
public:
    explicit ColorMaterialSource(std::string name = {}, AlphaColor c = 0xFFFFFFFF)
        : MaterialSource(std::move(name)), color(c)
    {
    }
    AlphaColor color;
};

class TextureMaterialSource : public MaterialSource {
public:
    using MaterialSource::MaterialSource;
    image::Bitmap texture;
};

} // namespace engine::scene
