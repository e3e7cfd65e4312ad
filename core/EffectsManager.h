#pragma once

#include "core/FXType.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rb {

class TextRenderer;

// Plays the game's particle effects from fixed pools authored under the service's object: one
// child per kind named in lower case ("confeti", "explosion", ...), holding that kind's effect
// instances. Pools never grow: a request when every instance is busy plays nothing. Finished
// effects are deactivated and back in their pool in the first frame they no longer play.
class EffectsManager : public Component {
public:
    static constexpr int kKindCount = static_cast<int>(FXType::Num);

    // The service, once made; null before or after.
    static EffectsManager* Instance();

    // All plays return the system started, or null when none was free (or the kind is not one).
    ParticleSystem* PlayEffect(FXType type);
    ParticleSystem* PlayEffect(const Vec3& pos, FXType type);
    ParticleSystem* PlayEffect(const Vec3& pos, FXType type, const Color& color);
    ParticleSystem* PlayEffect(ParticleSystem* e);
    // Started at the object's position and kept there every frame until it ends.
    ParticleSystem* PlayEffectAndFollow(Object* followNode, FXType type);
    ParticleSystem* PlayEffectAndFollow(Object* followNode, FXType type, const Color& color);
    ParticleSystem* PlayEffectAndFollow(Object* followNode, FXType type, const Vec3& scale);
    void FollowTransfrom(ParticleSystem* e, Object* followNode);
    // Flies a tinted effect from `from` to `to` along a curve bent a little at random, facing
    // its way; at the end it is stopped and onComplete runs (not when the flight is cancelled).
    ParticleSystem* PlayEffectAndMoveIt(const Vec3& from, const Vec3& to, FXType type, const Color& color,
                                        float duration, Ease easing, std::function<void()> onComplete);
    // Tints the systems of the effect marked with EffectColor; the tint stays for later uses.
    ParticleSystem* SetEffectColor(ParticleSystem* e, const Color& color);
    // Its particles die out; it is recycled once it no longer plays.
    void StopEffect(ParticleSystem* effect);
    ParticleSystem* GetUnusedEffect(FXType type, bool resetLocalPos);
    // The first inactive text of the kind's text pool, or null. The text pools are made empty and
    // nothing fills them, so this is always null.
    TextRenderer* GetUnusedText(FXType type);
    // Flies a text of the kind's pool from `start` to `endPos` over `time` seconds, fading from
    // `color` to transparent, and deactivates it at the end. With the pools empty it shows nothing.
    void PlayTextEffect(FXType type, const Vec3& start, const Vec3& endPos, const std::string& text,
                        const Color& color, float time);
    // What happens when a new level starts loading: stop following, stop every effect.
    void StopAllEffects();

    int PoolSize(FXType type) const;
    bool IsRecordedPlaying(const ParticleSystem* e) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool IsKind(FXType type) {
        return static_cast<int>(type) >= 0 && static_cast<int>(type) < kKindCount;
    }

    std::array<std::vector<Handle<ParticleSystem>>, kKindCount> _fxs;
    std::vector<std::pair<Handle<ParticleSystem>, Handle<Object>>> _followNodes;
    std::array<std::vector<Handle<TextRenderer>>, kKindCount> _textFxs;
    std::vector<Handle<ParticleSystem>> _removeKeys;
    std::vector<Handle<ParticleSystem>> _playingEffects; // a set: each system once
    Subscription levelLoad;
};

} // namespace rb
