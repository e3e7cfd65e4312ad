// The categories text, as a text asset (lines) and as the remote field (";"-separated), then a
// look-up of every category it names.
#include "core/CategoryMap.h"
#include "tests/fuzz/FuzzSetup.h"

#include <cstdlib>

using namespace rb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (char separator : {'\n', ';'}) {
        const CategoryMap map = CategoryMap::Parse(fuzz::Text(data, size), separator);
        for (const CategoryMap::Entry& entry : map.Entries())
            if (map.Find(entry.name) != &entry.levels) std::abort();
    }
    return 0;
}
