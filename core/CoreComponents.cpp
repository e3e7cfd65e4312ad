/*
 * Fills the component registry with the names by which scene data refers to the core components,
 * and with the fields and methods reachable by name. The strings are a contract with existing
 * scenes: a C++ member can be renamed freely as long as its string stays. Kinds with nothing to
 * configure are registered by name alone.
 */
#include "core/CoreComponents.h"

#include "core/AdaptForIphoneX.h"
#include "core/AdaptToScreen.h"
#include "core/BgColors.h"
#include "core/BlackScreen.h"
#include "core/CameraScaler.h"
#include "core/CameraShake.h"
#include "core/ColorSchemeManager.h"
#include "core/EffectColor.h"
#include "core/EffectsManager.h"
#include "core/GameFlowComponents.h"
#include "core/HeroAvatar.h"
#include "core/ObjectPool.h"
#include "core/PlayEffect.h"
#include "core/ScaleToFillScreen.h"
#include "core/SplashScreen.h"
#include "core/UIScaler.h"
#include "engine/scene/ComponentRegistry.h"

namespace rb {

// Call this before loading scenes that use these kinds.
void RegisterCoreComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Add<ObjectPool>("ObjectPool")
        .Field("objectToPool", &ObjectPool::objectToPool)
        .Field("size", &ObjectPool::size)
        .Field("PrecreatePool", &ObjectPool::PrecreatePool);
    // Shake is overloaded, so the cast selects the version without arguments, which uses the three
    // Default fields; the bare member name would be ambiguous.
    r.Add<CameraShake>("CameraShake")
        .Field("DefaultDuration", &CameraShake::DefaultDuration)
        .Field("DefaultSpeed", &CameraShake::DefaultSpeed)
        .Field("DefaultMagnitude", &CameraShake::DefaultMagnitude)
        .Method("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake));
    r.Add<EffectsManager>("EffectsManager");
    r.Add<EffectColor>("EffectColor");
    r.Add<PlayEffect>("PlayEffect")
        .Field("effect", &PlayEffect::effect)
        .Field("PlayOnAwake", &PlayEffect::PlayOnAwake)
        .Method("Play", &PlayEffect::Play);
    r.Add<CameraScaler>("CameraScaler");
    r.Add<ScaleToFillScreen>("ScaleToFillScreen").Field("scaleZAxisNotY", &ScaleToFillScreen::scaleZAxisNotY);
    // rate has no effect at run time but is registered because scenes carry it.
    r.Add<AdaptToScreen>("AdaptToScreen")
        .Field("referenceWorldSize", &AdaptToScreen::referenceWorldSize)
        .Field("rate", &AdaptToScreen::rate);
    r.Add<AdaptForIphoneX>("AdaptForIphoneX");
    r.Add<UIScaler>("UIScaler").Field("iPhoneXDownPanels", &UIScaler::iPhoneXDownPanels);
    r.Add<BgColors>("BgColors").Field("colors", &BgColors::colors);
    // _lastSeed is registered along with seed, so a loaded scene can still tell an unchanged seed
    // from a new one.
    r.Add<ColorSchemeManager>("ColorSchemeManager")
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
    r.Add<HeroAvatar>("HeroAvatar");
    r.Add<SplashScreen>("SplashScreen").Field("image", &SplashScreen::image);
    // Only the tuning values are registered; the Image is looked up on the object at each
    // ShowAndHideOverlay call.
    r.Add<BlackScreen>("BlackScreen")
        .Field("fullColor", &BlackScreen::fullColor)
        .Field("showDuration", &BlackScreen::showDuration)
        .Field("hideDuration", &BlackScreen::hideDuration);
    // Chained here so that one call registers both groups.
    RegisterGameFlowComponents();
}

} // namespace rb
