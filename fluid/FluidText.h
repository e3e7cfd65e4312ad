#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace rb {

class Fluid;
class SpriteRenderer;
class TextRenderer;

// A word level whose letters ride on fluid particles: particle slot i carries letter i of the word
// spelled by the places tagged "letter", the other slots carry dots. A letter that comes within
// reach of its place lights it and stops; once every place is lit the dots shrink away, the quote is
// typed and the level is won.
class FluidText : public Component {
public:
    static constexpr float kReachRadius = 20;

    Handle<TextRenderer> letter; // template of a riding letter, destroyed once copied
    Handle<TextRenderer> quote;
    Handle<SpriteRenderer> dot; // template of a riding dot, destroyed once copied
    std::vector<Handle<TextRenderer>> fluidLetters;
    std::vector<Handle<TextRenderer>> targetLetters;
    std::vector<Handle<SpriteRenderer>> dots;
    Color dotColor{0.5f, 0.5f, 0.5f, 1};
    Color fluidLetterColor = Color::Black();
    Color targetLetterColor{0.5f, 0.5f, 0.5f, 1};
    Handle<Fluid> fluid; // the first enabled world when not set
    std::u16string word;

    bool IsCompleted() const { return _completed; }
    // Whether an active riding letter lies closer than radius to the point.
    bool HasFluidLettersInRadius(Vec2 point, float radius) const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void MakeRiders();
    void Complete();
    Routine TypeQuote();

    bool _completed = false;
};

} // namespace rb
