// A localisation table, read from a strings folder as the SDK does, then every key it holds looked up
// with format values.
#include "engine/json/JsonDeserialize.h"
#include "engine/vantrel/VantrelLocalisation.h"
#include "tests/fuzz/FuzzSetup.h"

#include <fstream>

using namespace rb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::ScratchFolder();
    std::ofstream(folder / "en.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    VantrelLocalisation strings;
    strings.SetFolder(folder);
    const JsonParseResult parsed = JsonDeserialize(fuzz::Text(data, size));
    if (!parsed.IsOk() || !parsed.value.IsObject()) return 0;
    for (const JsonValue::Member& member : parsed.value.AsObject())
        strings.GetLocalizedString(member.key, {"a", "b", "c"});
    return 0;
}
