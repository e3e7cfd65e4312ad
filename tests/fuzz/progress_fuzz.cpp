// The progress file (data.gd): the .NET binary reader with the store's own shape. Whatever it accepts
// must write back to a stream it reads again the same way.
#include "engine/serial/NrbfCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace rb;

namespace {
NrbfObject StoreShape() {
    return {"UserProgress",
            "",
            {{"LongValues", NrbfObject::LongMap{}},
             {"IntValues", NrbfObject::IntMap{}},
             {"FloatValues", NrbfObject::FloatMap{}},
             {"StringValues", NrbfObject::StringMap{}},
             {"DayInterval", NrbfObject::TimeSpan{}}}};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NrbfObject object = StoreShape();
    std::string error;
    if (!NrbfCodec::Decode({data, size}, object, error)) return 0;
    const std::vector<std::uint8_t> written = NrbfCodec::Encode(object);
    NrbfObject again = StoreShape();
    if (!NrbfCodec::Decode(written, again, error)) {
        std::fprintf(stderr, "a store that was read does not read back once written: %s\n", error.c_str());
        std::abort();
    }
    if (NrbfCodec::Encode(again) != written) {
        std::fprintf(stderr, "a store written twice changes\n");
        std::abort();
    }
    return 0;
}
