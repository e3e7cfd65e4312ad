// The fluid shape files the fluid sources load. Whatever the reader accepts must write back to the
// same bytes, and a refusal must say why.
#include "fluid/FluidShapeFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace rb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FluidShapeFile shape;
    std::string error;
    if (!FluidShapeFile::Read({data, size}, shape, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "a refused fluid shape gives no reason\n");
            std::abort();
        }
        return 0;
    }
    const std::vector<std::uint8_t> written = shape.Write();
    if (written.size() != size || std::memcmp(written.data(), data, size) != 0) {
        std::fprintf(stderr, "a fluid shape that was read does not write back the same bytes\n");
        std::abort();
    }
    return 0;
}
