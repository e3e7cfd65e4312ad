#pragma once

namespace rb {

class Image;
class Object;

// How every popup opens: its body grows from nothing to full size over 0.5 s on an ease-out-back
// curve while its full-screen background darkens from clear to black at `dimAlpha` over 0.25 s
// (it stays clear for a dim of 0).
void PopIn(Object* content, Image* background, float dimAlpha);

} // namespace rb
