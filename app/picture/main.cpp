// riddlebox-picture: turns a vector picture into a picture prefab for the content folder.
//   riddlebox-picture <picture.svg> <prefab.json> [--name Name] [--scale units-per-picture-unit]
#include "geometry/SvgPicturePrefab.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: riddlebox-picture <picture.svg> <prefab.json> [--name Name] [--scale k]\n");
        return 2;
    }
    rb::SvgPicturePrefab::Options options;
    // Options follow the two paths as pairs of name and value, hence the step of 2.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--name") {
            options.name = value;
        } else if (key == "--scale") {
            char* end = nullptr;
            options.scale = std::strtof(value.c_str(), &end);
            // In turn this refuses text with no number, trailing text such as "2x", zero,
            // negatives and NaN, and infinity. The test is written as !(scale > 0) because
            // comparisons with NaN are false, so scale <= 0 would let it through.
            if (end == value.c_str() || *end != '\0' || !(options.scale > 0) ||
                !std::isfinite(options.scale)) {
                std::fprintf(stderr, "riddlebox-picture: --scale wants a positive number, not %s\n",
                             value.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "riddlebox-picture: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "riddlebox-picture: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const std::string prefab = rb::SvgPicturePrefab::Build(text.str(), options, error);
    // An empty result means failure, with the reason in error. The output is opened after this
    // point, so a bad picture leaves an existing prefab untouched.
    if (prefab.empty()) {
        std::fprintf(stderr, "riddlebox-picture: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << prefab;
    // A failed open puts the stream in a failed state, so this check after the write catches that
    // too.
    if (!out) {
        std::fprintf(stderr, "riddlebox-picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
