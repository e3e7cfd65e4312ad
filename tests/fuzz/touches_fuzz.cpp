// The touches file the executable replays (--touches).
#include "app/TouchScript.h"
#include "tests/fuzz/FuzzSetup.h"

using namespace rb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TouchScript script;
    std::string error;
    script.Parse("fuzz.json", std::string(fuzz::Text(data, size)), error);
    return 0;
}
