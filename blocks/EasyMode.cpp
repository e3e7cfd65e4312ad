/*
 * Reads the config on every call and caches nothing.
 */
#include "blocks/EasyMode.h"

#include "engine/vantrel/Vantrel.h"

namespace rb {

bool EasyMode::IsOn() { return Vantrel::Instance().GameConfig().simple_version > 0; }

} // namespace rb
