// Choosing between multisampling and the edge filter from the GL's renderer string.
#include "engine/render/Antialiasing.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::render {

// Looks for known software rasteriser names in the GL's renderer string, and consults the result
// only when the caller has left the choice open.
bool isSoftwareRenderer(std::string_view glRenderer)
{
    std::string lower(glRenderer);
    // std::tolower is undefined for negative values other than EOF, so the lambda takes unsigned
    // char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::ranges::any_of(std::initializer_list<std::string_view>{"llvmpipe", "softpipe", "swrast"},
                               [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

Antialiasing chooseAntialiasing(Antialiasing requested, std::string_view glRenderer)
{
    if (requested != Antialiasing::ByRenderer)
        return requested;
    // An empty or unknown renderer string matches no name and gets Multisample.
    return isSoftwareRenderer(glRenderer) ? Antialiasing::EdgeFilter : Antialiasing::Multisample;
}

} // namespace engine::render
