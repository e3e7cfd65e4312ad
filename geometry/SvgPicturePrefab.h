#pragma once

#include <string>
#include <string_view>

namespace rb {

// Authoring: turns a vector picture into a prefab file's text, an SvgPic root whose children are
// the paths in document order: a filled path is a mesh of its outline sampled along the curves,
// a stroked one a line per sub-path. The picture is centred on the root and y points up.
struct SvgPicturePrefab {
    struct Options {
        std::string name = "Picture";
        float scale = 1;         // world units per picture unit
        int samplesPerCurve = 8; // points along each cubic segment
    };

    // Empty with `error` set when the picture cannot be read.
    static std::string Build(std::string_view svgText, const Options& options, std::string& error);
};

} // namespace rb
