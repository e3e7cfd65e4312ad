/*
 * Switches off the whole object, not just its renderer.
 */
#include "blocks/HideOnStart.h"

#include "engine/scene/Object.h"

namespace rb {

void HideOnStart::Start() { GetObject().SetActive(false); }

} // namespace rb
