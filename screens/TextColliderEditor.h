#pragma once

#include "engine/scene/Component.h"

namespace rb {

// An authoring tool for text objects: gives the text's polygon collider one path per drawn
// character, so a word can be hit letter by letter. Nothing in the game calls it.
class TextColliderEditor : public Component {
public:
    // The paths are the characters' glyph quads in the text's local space, in text order.
    void RebuildTextColliders();
};

} // namespace rb
