#include "core/CoreComponents.h"

#include "core/AdaptForIphoneX.h"
#include "core/AdaptToScreen.h"
#include "core/BgColors.h"
#include "core/CameraScaler.h"
#include "core/CameraShake.h"
#include "core/ColorSchemeManager.h"
#include "core/EffectColor.h"
#include "core/EffectsManager.h"
#include "core/HeroAvatar.h"
#include "core/ObjectPool.h"
#include "core/PlayEffect.h"
#include "core/ScaleToFillScreen.h"
#include "engine/scene/ComponentRegistry.h"

namespace rb {

void RegisterCoreComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<EffectsManager>("EffectsManager");
    registry.Add<EffectColor>("EffectColor");
    registry.Add<PlayEffect>("PlayEffect")
        .Field("effect", &PlayEffect::effect)
        .Field("PlayOnAwake", &PlayEffect::PlayOnAwake)
        .Method("Play", &PlayEffect::Play);
    registry.Add<CameraScaler>("CameraScaler");
    registry.Add<ScaleToFillScreen>("ScaleToFillScreen")
        .Field("scaleZAxisNotY", &ScaleToFillScreen::scaleZAxisNotY);
    registry.Add<AdaptToScreen>("AdaptToScreen")
        .Field("referenceWorldSize", &AdaptToScreen::referenceWorldSize)
        .Field("rate", &AdaptToScreen::rate);
    registry.Add<AdaptForIphoneX>("AdaptForIphoneX");
    registry.Add<BgColors>("BgColors").Field("colors", &BgColors::colors);
    registry.Add<ColorSchemeManager>("ColorSchemeManager")
        .Field("topMat", &ColorSchemeManager::topMat)
        .Field("bottomMat", &ColorSchemeManager::bottomMat)
        .Field("bottomColors", &ColorSchemeManager::bottomColors)
        .Field("mainColor", &ColorSchemeManager::mainColor)
        .Field("bottomColor", &ColorSchemeManager::bottomColor)
        .Field("_topIntervals", &ColorSchemeManager::_topIntervals)
        .Field("_noIntervals", &ColorSchemeManager::_noIntervals)
        .Field("_bottomIntervals", &ColorSchemeManager::_bottomIntervals)
        .Field("_lastSeed", &ColorSchemeManager::_lastSeed)
        .Field("seed", &ColorSchemeManager::seed);
    registry.Add<HeroAvatar>("HeroAvatar");
    registry.Add<ObjectPool>("ObjectPool")
        .Field("objectToPool", &ObjectPool::objectToPool)
        .Field("size", &ObjectPool::size)
        .Field("PrecreatePool", &ObjectPool::PrecreatePool);
    registry.Add<CameraShake>("CameraShake")
        .Field("DefaultDuration", &CameraShake::DefaultDuration)
        .Field("DefaultSpeed", &CameraShake::DefaultSpeed)
        .Field("DefaultMagnitude", &CameraShake::DefaultMagnitude)
        .Method("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake));
}

} // namespace rb
