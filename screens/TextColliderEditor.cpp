/*
 * Turns the laid-out characters of a text into rectangles and gives them to the polygon collider
 * beside it, replacing its earlier paths. The result is a snapshot, so it must be rebuilt after
 * the text or its size changes.
 */
#include "screens/TextColliderEditor.h"

#include "engine/log/Log.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"

#include <vector>

namespace rb {

void TextColliderEditor::RebuildTextColliders() {
    TextRenderer* text = GetComponent<TextRenderer>();
    PolygonCollider2D* collider = GetComponent<PolygonCollider2D>();
    if (!text || !collider) {
        Log::Warning("{}: TextColliderEditor needs a text and a polygon collider", GetObject().Path());
        return;
    }
    // Forces the layout up to date before its characters are read.
    text->ForceMeshUpdate();
    const std::vector<CharacterInfo>& characters = text->Layout().Characters();
    const float k = text->characterSize;
    std::vector<std::vector<Vec2>> paths;
    for (size_t i = 0; i < characters.size(); ++i) {
        const CharacterInfo& c = characters[i];
        // The low half of a surrogate pair repeats its character.
        if (!c.isVisible || c.isTag || c.sourceIndex != static_cast<int>(i)) continue;
        const Vec2 lo = c.bottomLeft * k;
        const Vec2 hi = c.topRight * k;
        // Corners run counterclockwise from the bottom left: lo (0, 0) and hi (2, 3) give (0, 0),
        // (2, 0), (2, 3), (0, 3).
        paths.push_back({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
    }
    // The count comes first so that each index set below exists; with no drawn characters it is 0.
    collider->SetPathCount(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
        collider->SetPath(static_cast<int>(i), std::move(paths[i]));
}

} // namespace rb
