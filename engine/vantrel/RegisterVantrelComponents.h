#pragma once

namespace rb {

// Registers the SDK stand-in's scene components (the advert view).
void RegisterVantrelComponents();

} // namespace rb
