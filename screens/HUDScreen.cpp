/*
 * Switches its own object on and off, with no animation or other state.
 */
#include "screens/HUDScreen.h"

#include "engine/scene/Object.h"

namespace rb {

void HUDScreen::Show() { GetObject().SetActive(true); }

void HUDScreen::Hide() { GetObject().SetActive(false); }

} // namespace rb
