/*
 * Plays particle effects from pools built out of this object's own children. Awake sorts the
 * children into one pool per FXType; a play call takes the first idle system, positions and tints
 * it if asked, activates it and records it in _playingEffects. Update later deactivates the
 * finished ones and moves following effects to their targets. When a pool has no idle system, the
 * play calls return null and show nothing. Systems are held through handles, so destroyed ones are
 * skipped.
 */
#include "core/EffectsManager.h"

#include "core/EffectColor.h"
#include "core/Game.h"
#include "engine/random/Random.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/CubicBezier.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cctype>

namespace rb {

namespace {
// A function-local static is built on first use, so initialisation order across source files does
// not matter.
Handle<EffectsManager>& InstanceHandle() {
    static Handle<EffectsManager> instance;
    return instance;
}

// The enum name in lower case is the child name Awake looks for: a kind called "Hit" would need a
// child "hit". The value indexes the name table, so the table must follow the enum's order from 0.
std::string KindNodeName(FXType type) {
    std::string name = EnumNames<FXType>::values[static_cast<int>(type)].first;
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
} // namespace

EffectsManager* EffectsManager::Instance() { return InstanceHandle().Get(); }

void EffectsManager::OnEnable() {
    levelLoad = Game::BeforeNewLevelLoad.Subscribe([this](LevelInfo&) { StopAllEffects(); });
}

void EffectsManager::OnDisable() { levelLoad.Reset(); }

void EffectsManager::Awake() {
    InstanceHandle() = Handle<EffectsManager>(this);
    for (int kind = 0; kind < kKindCount; ++kind) {
        // Clearing first means a repeated Awake rebuilds the pools instead of adding duplicates.
        _fxs[kind].clear();
        _textFxs[kind].clear();
        Object* node = GetObject().FindChild(KindNodeName(static_cast<FXType>(kind)));
        // A kind without a node keeps an empty pool, so playing it has no effect.
        if (!node) continue;
        for (int i = 0; i < node->ChildCount(); ++i) {
            Object* child = node->GetChild(i);
            if (ParticleSystem* system = child->GetComponent<ParticleSystem>()) {
                system->Stop();
                _fxs[kind].emplace_back(system);
            }
            // Children without a particle system are hidden too but join no pool.
            child->SetActive(false);
        }
    }
}

void EffectsManager::OnDestroy() {
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
}

int EffectsManager::PoolSize(FXType type) const {
    return IsKind(type) ? static_cast<int>(_fxs[static_cast<int>(type)].size()) : 0;
}

// `e` must not be null: the handle of a destroyed system also yields null and would match.
bool EffectsManager::IsRecordedPlaying(const ParticleSystem* e) const {
    return std::any_of(_playingEffects.begin(), _playingEffects.end(),
                       [&](const Handle<ParticleSystem>& h) { return h.Get() == e; });
}

// Reserves nothing: until the returned system is played, another call can return the same one.
ParticleSystem* EffectsManager::GetUnusedEffect(FXType type, bool resetLocalPos) {
    if (!IsKind(type)) return nullptr;
    for (const Handle<ParticleSystem>& h : _fxs[static_cast<int>(type)]) {
        ParticleSystem* e = h.Get();
        if (!e || e->IsPlaying()) continue;
        // Clears offsets left by earlier use. Callers set the world position afterwards, so the
        // reset cannot undo it.
        if (resetLocalPos)
            for (ParticleSystem* s : e->GetObject().GetComponentsInChildren<ParticleSystem>(true))
                s->GetTransform().SetLocalPosition({});
        return e;
    }
    return nullptr;
}

TextRenderer* EffectsManager::GetUnusedText(FXType type) {
    if (!IsKind(type)) return nullptr;
    // Being inactive marks a text as free: PlayTextEffect claims it by activating it, and the end
    // of its fade releases it.
    for (const Handle<TextRenderer>& h : _textFxs[static_cast<int>(type)])
        if (TextRenderer* text = h.Get(); text && !text->GetObject().IsActiveInHierarchy()) return text;
    return nullptr;
}

void EffectsManager::PlayTextEffect(FXType type, const Vec3& start, const Vec3& endPos,
                                    const std::string& text, const Color& color, float time) {
    TextRenderer* flying = GetUnusedText(type);
    if (!flying) return;
    Object& object = flying->GetObject();
    flying->SetText(text);
    flying->SetColor(color);
    object.GetTransform().SetPosition(start);
    object.SetActive(true);
    MoveTo(object, endPos, time);
    // The text may be destroyed before the tween ends, so the callbacks hold a handle and check
    // it.
    const Handle<TextRenderer> handle(flying);
    // The fade starts from the colour's own alpha, so a text given alpha 0.5 goes from 0.5 to 0.
    ValueFor(*this, color.a, 0.0f, time)
        .OnUpdate([handle, color](float alpha, float) {
            if (TextRenderer* t = handle.Get()) t->SetColor({color.r, color.g, color.b, alpha});
        })
        .OnComplete([handle] {
            if (TextRenderer* t = handle.Get()) t->GetObject().SetActive(false);
        });
}

// Plays the system wherever it last stood, without resetting local positions.
ParticleSystem* EffectsManager::PlayEffect(FXType type) { return PlayEffect(GetUnusedEffect(type, false)); }

ParticleSystem* EffectsManager::PlayEffect(const Vec3& pos, FXType type) {
    ParticleSystem* e = GetUnusedEffect(type, true);
    if (!e) return nullptr;
    e->GetTransform().SetPosition(pos);
    return PlayEffect(e);
}

ParticleSystem* EffectsManager::PlayEffect(const Vec3& pos, FXType type, const Color& color) {
    ParticleSystem* e = GetUnusedEffect(type, true);
    if (!e) return nullptr;
    e->GetTransform().SetPosition(pos);
    // Tinted before Play so that the first particles already carry the colour.
    SetEffectColor(e, color);
    return PlayEffect(e);
}

ParticleSystem* EffectsManager::PlayEffect(ParticleSystem* e) {
    if (!e) return nullptr;
    // Pooled objects rest inactive, so activation comes before Play.
    e->GetObject().SetActive(true);
    e->Play();
    // A system that has ended but is not yet swept by Update is still recorded; replaying it must
    // not add a second entry.
    if (!IsRecordedPlaying(e)) _playingEffects.emplace_back(e);
    return e;
}

ParticleSystem* EffectsManager::PlayEffectAndFollow(Object* followNode, FXType type) {
    if (!followNode) return nullptr;
    ParticleSystem* e = PlayEffect(followNode->GetTransform().Position(), type);
    // With the pool exhausted `e` is null, which FollowTransfrom ignores.
    FollowTransfrom(e, followNode);
    return e;
}

ParticleSystem* EffectsManager::PlayEffectAndFollow(Object* followNode, FXType type, const Color& color) {
    if (!followNode) return nullptr;
    ParticleSystem* e = PlayEffect(followNode->GetTransform().Position(), type, color);
    FollowTransfrom(e, followNode);
    return e;
}

ParticleSystem* EffectsManager::PlayEffectAndFollow(Object* followNode, FXType type, const Vec3& scale) {
    if (!followNode) return nullptr;
    ParticleSystem* e = PlayEffect(followNode->GetTransform().Position(), type);
    if (e) e->GetTransform().SetLocalScale(scale);
    FollowTransfrom(e, followNode);
    return e;
}

void EffectsManager::FollowTransfrom(ParticleSystem* e, Object* followNode) {
    if (!e || !followNode) return;
    // Each effect has at most one entry, so a reused system switches to its new target instead of
    // being pulled to two.
    for (auto& [effect, node] : _followNodes)
        if (effect.Get() == e) {
            node = Handle<Object>(followNode);
            return;
        }
    _followNodes.emplace_back(Handle<ParticleSystem>(e), Handle<Object>(followNode));
}

// Flies an effect along a slightly random curve. If no system is idle it returns null and
// onComplete is not called.
ParticleSystem* EffectsManager::PlayEffectAndMoveIt(const Vec3& from, const Vec3& to, FXType type,
                                                    const Color& color, float duration, Ease easing,
                                                    std::function<void()> onComplete) {
    ParticleSystem* e = GetUnusedEffect(type, true);
    if (!e) return nullptr;
    const float dx = Random::Range(-0.5f, 0.5f);
    const float dy = Random::Range(0.0f, 0.5f);
    // The midpoint with some jitter, used for both inner control points: from (0, 0, 0) to (4, 0,
    // 0) with dx 0.5 and dy 0.2 it is (2.5, 0.2, 0). The curve bends towards it without reaching
    // it.
    const Vec3 mid{(from.x + to.x) / 2 + dx, (from.y + to.y) / 2 + dy, (from.z + to.z) / 2};
    const CubicBezier path{from, mid, mid, to};
    e->GetTransform().SetPosition(from);
    SetEffectColor(e, color);
    PlayEffect(e);
    const Handle<ParticleSystem> flying(e);
    Tweens::Instance()
        .Path(path, duration,
              [flying](const Vec3& point, const Vec3& direction) {
                  ParticleSystem* system = flying.Get();
                  // False reports that the system is gone.
                  if (!system) return false;
                  system->GetTransform().SetPosition(point);
                  // A zero direction defines no orientation, so the previous rotation is kept.
                  if (direction.SqrLength() > 0)
                      system->GetTransform().SetRotation(Quat::FromToRotation(Vec3::Forward(), direction));
                  return true;
              })
        .SetEase(easing)
        .SetTarget(TweenTarget(e->GetObject()))
        .OnComplete([flying, onComplete = std::move(onComplete)] {
            // Only stops the system; Update hides the object once IsPlaying turns false.
            if (ParticleSystem* system = flying.Get()) system->Stop();
            if (onComplete) onComplete();
        });
    return e;
}

ParticleSystem* EffectsManager::SetEffectColor(ParticleSystem* e, const Color& color) {
    if (!e) return nullptr;
    for (ParticleSystem* s : e->GetObject().GetComponentsInChildren<ParticleSystem>(true))
        if (s->GetComponent<EffectColor>()) s->startColor = color;
    return e;
}

void EffectsManager::StopEffect(ParticleSystem* effect) {
    if (effect) effect->Stop();
}

// Goes through the pools rather than _playingEffects, whose entries stay for Update to deactivate
// and remove. Followed objects are forgotten at once.
void EffectsManager::StopAllEffects() {
    _followNodes.clear();
    for (auto& pool : _fxs)
        for (const Handle<ParticleSystem>& h : pool)
            if (ParticleSystem* e = h.Get()) e->Stop();
}

void EffectsManager::Update() {
    _removeKeys.clear();
    // Finished entries are collected first and erased after the loop, because erasing inside it
    // would invalidate the iteration. Entries of destroyed systems go the same way.
    for (const Handle<ParticleSystem>& h : _playingEffects) {
        ParticleSystem* e = h.Get();
        if (e && e->IsPlaying()) continue;
        if (e) e->GetObject().SetActive(false);
        _removeKeys.push_back(h);
    }
    std::erase_if(_playingEffects, [&](const Handle<ParticleSystem>& h) {
        return std::find(_removeKeys.begin(), _removeKeys.end(), h) != _removeKeys.end();
    });
    // The list is reused for the follow entries, so the first pass's handles must be gone.
    _removeKeys.clear();

    for (auto& [effect, node] : _followNodes) {
        ParticleSystem* e = effect.Get();
        Object* followed = node.Get();
        // A followed object destroyed before its effect ends: the effect stays where it was.
        if (e && followed) e->GetTransform().SetPosition(followed->GetTransform().Position());
        // The entry ends with either side; losing only the followed object does not stop the
        // effect.
        if (!e || !followed || !e->IsPlaying()) _removeKeys.push_back(effect);
    }
    std::erase_if(_followNodes, [&](const auto& entry) {
        return std::find(_removeKeys.begin(), _removeKeys.end(), entry.first) != _removeKeys.end();
    });
}

} // namespace rb
