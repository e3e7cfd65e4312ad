// Vector pictures, through the reader and on into the picture prefab the import tool writes, which
// must be a file the game can read.
#include "engine/data/DataNode.h"
#include "geometry/SvgParser.h"
#include "geometry/SvgPicturePrefab.h"
#include "tests/fuzz/FuzzSetup.h"

#include <cstdio>
#include <cstdlib>

using namespace rb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    SvgParser parser(text);
    parser.ParseAllPaths();
    std::string error;
    const std::string prefab = SvgPicturePrefab::Build(text, {}, error);
    if (prefab.empty() == error.empty()) {
        std::fprintf(stderr, "a picture is either built or refused with a reason\n");
        std::abort();
    }
    if (!prefab.empty()) {
        DataDocument read;
        if (!read.Parse(prefab, error)) {
            std::fprintf(stderr, "a picture prefab that is not readable: %s\n", error.c_str());
            std::abort();
        }
    }
    return 0;
}
