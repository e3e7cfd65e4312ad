/*
 * Judges a rope puzzle each time a drag ends and finishes the level once it is solved. Start
 * gathers the ropes, targets and draggable ends below this object, so ones added later are not
 * considered. Depending on the level type, Judge asks the ropes about their areas or words, or
 * matches the ends to their positions itself. Success is final: dragging is switched off, then
 * texts, quote and completion follow.
 */
#include "physics/rope_goals/Level_DragRopes.h"

#include "blocks/Touchable3D.h"
#include "blocks/TypedQuote.h"
#include "blocks/UserControl_DragTouchables.h"
#include "core/Game.h"
#include "core/Utils.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneQueries.h"
#include "engine/scene/Transform.h"
#include "physics/rope2d/Rope2D.h"
#include "physics/rope2d/Rope2DControlPoint.h"
#include "physics/rope_goals/RopeEndTargetPosition.h"
#include "screens/HiddenWithDots.h"

namespace rb {

namespace {
// Collects handles rather than pointers, so the users below test each one before use.
template <class T> std::vector<Handle<T>> Under(const Object& root) {
    std::vector<Handle<T>> found;
    for (T* component : root.GetComponentsInChildren<T>())
        found.emplace_back(component);
    return found;
}
} // namespace

void Level_DragRopes::Start() {
    _author = SceneQueries::FindFirst<TypedQuote>();
    if (TypedQuote* quote = _author.Get()) quote->Hide();
    _ropes = Under<Rope2D>(GetObject());
    _targetPositions = Under<RopeEndTargetPosition>(GetObject());
    _ropeEnds = Under<Touchable3D>(GetObject());
    if (UserControl_DragTouchables* drag = UserControl_DragTouchables::Instance())
        dragEnd =
            drag->DragEnd.Subscribe([this](UserControl_DragTouchables&, Touchable3D&, Vec3) { Judge(); });
}

void Level_DragRopes::OnDisable() { dragEnd = {}; }

// Not a pure test: it also moves ends onto targets. With no targets at all it returns true.
bool Level_DragRopes::EndsAreOnTheirPositions() {
    std::vector<Touchable3D*> ends;
    for (const Handle<Touchable3D>& end : _ropeEnds)
        if (end) ends.push_back(end.Get());
    // Every target is looked at, so each end near one snaps there, even the wrong end.
    bool allRight = true;
    for (const Handle<RopeEndTargetPosition>& target : _targetPositions) {
        if (!target) continue;
        Vec3 at = target->GetTransform().Position();
        Touchable3D* end = Utils::FindClosestFromList2D(ends, at, kSnapReach);
        // A target with no end in reach, or whose closest end has state 1, is unsolved, and that
        // end is not moved.
        if (!end || end->state == 1) {
            allRight = false;
            continue;
        }
        Transform& t = end->GetTransform();
        // Only x and y snap; the end keeps its own depth.
        t.SetPosition({at.x, at.y, t.Position().z});
        const Rope2DControlPoint* wanted = target->ropeEnd.Get();
        // Compared by object, because the target names a control point while the list holds
        // touchables.
        if (!wanted || &wanted->GetObject() != &end->GetObject()) allRight = false;
    }
    return allRight;
}

void Level_DragRopes::Judge() {
    if (_completed) return;
    bool solved = true;
    switch (type) {
    case LevelType::TargetAreas:
        // Ropes without target areas do not hold the level back.
        for (const Handle<Rope2D>& rope : _ropes)
            if (rope && rope->HaveTargetAreas() && !rope->AllControlPointsAreInTargetAreas()) solved = false;
        break;
    case LevelType::TargetPositions:
        solved = EndsAreOnTheirPositions();
        break;
    case LevelType::TargetWordsPositions:
        for (const Handle<Rope2D>& rope : _ropes)
            if (rope && !rope->AllWordsAreInTargetPositions()) solved = false;
        break;
    }
    if (!solved) return;
    // Set before anything else happens, so a further drag end returns at the top and the level is
    // not completed twice.
    _completed = true;
    if (UserControl_DragTouchables* drag = UserControl_DragTouchables::Instance())
        drag->GetObject().SetActive(false);
    std::vector<HiddenWithDots*> texts = GetObject().GetComponentsInChildren<HiddenWithDots>();
    for (HiddenWithDots* text : texts)
        text->ShowFinalText(1, 1);
    TypedQuote* quote = _author.Get();
    // Hidden texts in the level raise this last argument from 1 to 2 and the completion delay
    // below from 3 to 4.
    if (quote) quote->ShowQuote(2, texts.empty() ? 1.0f : 2.0f);
    if (Game* game = Game::Instance()) game->CompleteLevelWithDelay(texts.empty() ? 3.0f : 4.0f);
}

} // namespace rb
