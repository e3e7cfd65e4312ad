/*
 * Makes a fluid's particles carry letters and dots, and ends the level once no target place is
 * waiting. Start gathers the word and its places and has MakeRiders copy the templates; Update
 * then moves and tests letters, while LateUpdate moves dots. Letter, place and particle slot are
 * matched by index, with the dots on the slots after the letters. A place's colour is its progress
 * state, and _completed stops both updates.
 */
#include "fluid/FluidText.h"

#include "core/Game.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ObjectTweens.h"
#include "fluid/Fluid.h"

#include <algorithm>

namespace rb {

namespace {

constexpr float kDotsShrinkTime = 0.5f;
constexpr float kCompleteDelay = 0.5f;
constexpr float kTypeInterval = 0.05f; // seconds per character of the quote

// Where slot `slot` of the world is, if it holds a live particle.
bool ParticleAt(const Fluid& world, size_t slot, Vec3& at) {
    // The live count is capped by the slot count, which keeps the index inside the particle array.
    if (slot >= size_t(std::min(world.particlesCount, world.ParticleSlots()))) return false;
    fgVector2 p = world.particles()[slot].pos;
    at = {p.x, p.y, 0};
    return true;
}

} // namespace

void FluidText::Start() {
    if (TextRenderer* q = quote.Get()) q->SetMaxVisibleCharacters(0);
    if (!fluid && !Fluid::AllEnabled.empty()) fluid = Fluid::AllEnabled.front();
    std::vector<Object*> places;
    SceneQueries::FindAllWithTag("letter", places);
    targetLetters.clear();
    word.clear();
    for (Object* place : places)
        if (auto* text = place->GetComponent<TextRenderer>()) {
            text->SetColor(targetLetterColor);
            // Riders are made per character but matched to places by index, so each place should
            // hold exactly one character.
            word += text->Text();
            targetLetters.push_back(text);
        }
    MakeRiders();
}

void FluidText::MakeRiders() {
    fluidLetters.clear();
    dots.clear();
    if (TextRenderer* templateLetter = letter.Get()) {
        for (char16_t c : word) {
            Object* copy = Object::Instantiate(templateLetter->GetObject(), &GetObject());
            auto* text = copy ? copy->GetComponent<TextRenderer>() : nullptr;
            if (!text) break; // the copy failed and said why
            text->SetText(std::u16string_view(&c, 1));
            text->SetColor(fluidLetterColor);
            fluidLetters.push_back(text);
        }
        // Destroyed only after the loop, because every copy is made from it.
        Object::Destroy(&templateLetter->GetObject());
    }
    const Fluid* world = fluid.Get();
    if (SpriteRenderer* templateDot = dot.Get()) {
        int slots = world ? std::min(world->simulationPars.capacity, world->ParticleSlots()) : 0;
        // Slots below the word's length belong to letters: with 5 letters and 200 slots, the dots
        // take slots 5 to 199, 195 in all.
        for (int i = int(word.size()); i < slots; ++i) {
            Object* copy = Object::Instantiate(templateDot->GetObject(), &GetObject());
            auto* sprite = copy ? copy->GetComponent<SpriteRenderer>() : nullptr;
            if (!sprite) break;
            sprite->color = dotColor;
            dots.push_back(sprite);
        }
        Object::Destroy(&templateDot->GetObject());
    }
}

void FluidText::Update() {
    Fluid* world = fluid.Get();
    if (_completed || !world) return;
    for (size_t i = 0; i < fluidLetters.size(); ++i) {
        TextRenderer* rider = fluidLetters[i].Get();
        Vec3 at;
        // A slot not filled yet holds no particle to ride, so it cannot reach its place either.
        if (!rider || !ParticleAt(*world, i, at)) continue;
        rider->GetTransform().SetPosition(at);
        TextRenderer* place = i < targetLetters.size() ? targetLetters[i].Get() : nullptr;
        // The comparison is strict: a letter at exactly 20 has not arrived, one at 19.9 has.
        if (!place || Vec2::Distance(at.XY(), place->GetTransform().Position().XY()) >= kReachRadius)
            continue;
        // This marks the place as reached for the check below, so fluidLetterColor and
        // targetLetterColor must differ.
        place->SetColor(fluidLetterColor);
        world->FreezeParticle(int(i));
        rider->GetObject().SetActive(false);
    }
    // A place destroyed meanwhile has an empty handle and holds nothing up. With no places at all,
    // any_of is false and the level completes at once.
    bool waiting =
        std::any_of(targetLetters.begin(), targetLetters.end(),
                    [&](const Handle<TextRenderer>& p) { return p && p->GetColor() == targetLetterColor; });
    if (!waiting) Complete();
}

void FluidText::LateUpdate() {
    const Fluid* world = fluid.Get();
    if (_completed || !world) return;
    for (size_t i = 0; i < dots.size(); ++i) {
        Vec3 at;
        // Dot 0 rides the slot right after the last letter; a dot whose slot is not live yet stays
        // where it is.
        if (SpriteRenderer* d = dots[i].Get(); d && ParticleAt(*world, i + fluidLetters.size(), at))
            d->GetTransform().SetPosition(at);
    }
}

void FluidText::Complete() {
    // Set first, so that no later update starts the ending a second time.
    _completed = true;
    StartRoutine(TypeQuote());
    for (const Handle<SpriteRenderer>& d : dots)
        if (d) ScaleTo(d->GetObject(), {0, 0, 0}, kDotsShrinkTime);
    // The delay equals kDotsShrinkTime, so the fluid is switched off about when the dots have
    // vanished.
    DelayedCallFor(*this, kCompleteDelay, [this] {
        if (Fluid* world = fluid.Get()) world->GetObject().SetActive(false);
        if (Game* game = Game::Instance()) game->ChangeGameState(GameState::LevelCompleted, false);
    });
}

Routine FluidText::TypeQuote() {
    TextRenderer* text = quote.Get();
    if (!text) co_return;
    // The text may be destroyed during a wait, so it is held by handle and tested again before
    // each use.
    Handle<TextRenderer> target = text;
    text->SetColor(fluidLetterColor);
    int count = int(text->Text().size());
    // Forty characters take 40 * 0.05 = 2 seconds, longer than kCompleteDelay, so typing can still
    // be under way when the level is won.
    for (int i = 1; i <= count; ++i) {
        if (!target) co_return;
        target->SetMaxVisibleCharacters(i);
        co_await WaitForSeconds(kTypeInterval);
    }
}

bool FluidText::HasFluidLettersInRadius(Vec2 point, float radius) const {
    return std::any_of(fluidLetters.begin(), fluidLetters.end(), [&](const Handle<TextRenderer>& rider) {
        // Letters that reached their place were deactivated, so they do not count here.
        return rider && rider->GetObject().IsActiveInHierarchy() &&
               Vec2::Distance(rider->GetTransform().Position().XY(), point) < radius;
    });
}

} // namespace rb
