/*
 * Enters a group of component types, and one timeline clip kind, into the engine's registries so
 * that scene data can refer to them by string. A chain starts with the type's name and may go on
 * with pairs of a string and a member pointer, using Field for stored values and Method for calls.
 * The compiler checks the pointer but not the string, so renaming a C++ member leaves its string
 * behind and the two have to be matched by hand. Nothing is kept here; the entries live in the two
 * singletons.
 */
#include "screens/LevelTextAndLookComponents.h"

#include "engine/anim/TimelineClipKinds.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/EaseField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/AccumulateMaskRender.h"
#include "screens/AlwaysChangeColor.h"
#include "screens/Blink.h"
#include "screens/CameraGizmo.h"
#include "screens/ChangeColor.h"
#include "screens/ChangeColorByScale.h"
#include "screens/CollisionChangeColor.h"
#include "screens/CustomGlowPostProcess.h"
#include "screens/DayIcon.h"
#include "screens/DaysLock.h"
#include "screens/Doodle.h"
#include "screens/FinalLevelMark.h"
#include "screens/FinalQuote.h"
#include "screens/FrameByFrameAnimation.h"
#include "screens/GaussianBlur.h"
#include "screens/HUDScreen.h"
#include "screens/HiddenWithDots.h"
#include "screens/LevelCompleted.h"
#include "screens/LevelFailed.h"
#include "screens/LevelMark.h"
#include "screens/LevelsSequence.h"
#include "screens/ScrollPager.h"
#include "screens/ShowWithAnimation.h"
#include "screens/SinWave.h"
#include "screens/SpriteShadow.h"
#include "screens/SpriteWithMask.h"
#include "screens/SpriteWithProgress.h"
#include "screens/Subtitle.h"
#include "screens/TextBaloon.h"
#include "screens/TextBaloonAnimator.h"
#include "screens/TextBaloonClip.h"
#include "screens/TextColliderEditor.h"
#include "screens/TextHint.h"
#include "screens/TextResult.h"
#include "screens/TextWithBackground.h"
#include "screens/TextWithMask.h"
#include "screens/UIButtonHitZone.h"
#include "screens/VibranceMesh.h"

namespace rb {

// Call this before loading a scene that uses these names. A member that is missing from its chain
// is not known to the registry, so a new field meant for scene data needs its own line here.
void RegisterLevelTextAndLookComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();

    // The method is passed as a member pointer, so giving Hide an overload would make this
    // expression ambiguous until a cast picks one.
    r.Add<FinalQuote>("FinalQuote").Method("Hide", &FinalQuote::Hide);
    // padding is stored data and the other three are functions; a member that changes from one
    // kind to the other has to move between Field and Method.
    r.Add<TextWithBackground>("TextWithBackground")
        .Field("padding", &TextWithBackground::padding)
        .Method("AddWord", &TextWithBackground::AddWord)
        .Method("RemoveFromEnd", &TextWithBackground::RemoveFromEnd)
        .Method("Reset", &TextWithBackground::Reset);
    r.Add<HiddenWithDots>("HiddenWithDots").Method("ShowNextLetter", &HiddenWithDots::ShowNextLetter);

    // CancelMaskOnComplete is a stored setting and CancelMask a function, so the two similar
    // strings are not interchangeable.
    r.Add<SpriteWithMask>("SpriteWithMask")
        .Field("CancelMaskOnComplete", &SpriteWithMask::CancelMaskOnComplete)
        .Method("CancelMask", &SpriteWithMask::CancelMask)
        .Method("SetMaxMaskValue", &SpriteWithMask::SetMaxMaskValue);
    // SpriteWithMask has a CancelMask string too. Entries belong to one component type, so each of
    // the two chains needs its own line.
    r.Add<TextWithMask>("TextWithMask").Method("CancelMask", &TextWithMask::CancelMask);
    r.Add<SpriteWithProgress>("SpriteWithProgress")
        .Field("progress", &SpriteWithProgress::progress)
        .Field("inverseProgress", &SpriteWithProgress::inverseProgress);
    // StopOnComplete and the noise settings start with a capital while color does not: the strings
    // follow the spelling of the members letter by letter.
    r.Add<Doodle>("Doodle")
        .Field("NoiseScale", &Doodle::NoiseScale)
        .Field("NoiseSnap", &Doodle::NoiseSnap)
        .Field("color", &Doodle::color)
        .Field("StopOnComplete", &Doodle::StopOnComplete);

    // The spelling Baloon is part of the names that scene data uses, here and in the next two
    // chains, so a rename on the C++ side must leave these strings as they are.
    r.Add<TextBaloon>("TextBaloon").Field("txt", &TextBaloon::txt);
    // A timeline clip is not a component, so it goes into TimelineClipKinds, a different singleton
    // from r. Unlike the animator below, the clip has a baloon field.
    TimelineClipKinds::Instance()
        .Add<TextBaloonClip>("TextBaloonClip")
        .Field("baloon", &TextBaloonClip::baloon)
        .Field("showBaloonDuration", &TextBaloonClip::showBaloonDuration)
        .Field("text", &TextBaloonClip::text)
        .Field("showTextDuration", &TextBaloonClip::showTextDuration)
        .Field("hideTime", &TextBaloonClip::hideTime);
    // Shares the strings text, showBaloonDuration, showTextDuration and hideTime with the clip
    // above, but has showBaloonDelay and no baloon. The classes are registered separately, so a
    // new setting that both should offer needs a line in each chain.
    r.Add<TextBaloonAnimator>("TextBaloonAnimator")
        .Field("showBaloonDelay", &TextBaloonAnimator::showBaloonDelay)
        .Field("showBaloonDuration", &TextBaloonAnimator::showBaloonDuration)
        .Field("text", &TextBaloonAnimator::text)
        .Field("showTextDuration", &TextBaloonAnimator::showTextDuration)
        .Field("hideTime", &TextBaloonAnimator::hideTime);
    // showTransfom has to keep this spelling, since it is the string used for the lookup.
    // showOnComplete and hideOnComplete are fields, whereas Show and Hide are calls.
    r.Add<Subtitle>("Subtitle")
        .Field("key", &Subtitle::key)
        .Field("paddingX", &Subtitle::paddingX)
        .Field("paddingY", &Subtitle::paddingY)
        .Field("showOnComplete", &Subtitle::showOnComplete)
        .Field("hideOnComplete", &Subtitle::hideOnComplete)
        .Field("showTransfom", &Subtitle::showTransfom)
        .Field("substitute", &Subtitle::substitute)
        .Field("visibleZ", &Subtitle::visibleZ)
        .Method("Show", &Subtitle::Show)
        .Method("Hide", &Subtitle::Hide);

    // The leading underscore of _downSampleMode belongs to the string as well. Taking its address
    // here needs access to the member, so making it private would break the build unless this
    // function became a friend.
    r.Add<GaussianBlur>("GaussianBlur")
        .Field("dofIllum", &GaussianBlur::dofIllum)
        .Field("dofOffset", &GaussianBlur::dofOffset)
        .Field("shader", &GaussianBlur::shader)
        .Field("opShader", &GaussianBlur::opShader)
        .Field("_downSampleMode", &GaussianBlur::_downSampleMode)
        .Field("iteration", &GaussianBlur::iteration);
    r.Add<CustomGlowPostProcess>("CustomGlowPostProcess").Field("material", &CustomGlowPostProcess::material);
    r.Add<VibranceMesh>("VibranceMesh")
        .Field("texture", &VibranceMesh::texture)
        .Field("color", &VibranceMesh::color)
        .Field("vibrance", &VibranceMesh::vibrance);
    // No field or method is entered, so a scene can name this type but has nothing to set on it
    // through the registry. The same holds for Blink, ChangeColor and SinWave further down.
    r.Add<AccumulateMaskRender>("AccumulateMaskRender");

    r.Add<SpriteShadow>("SpriteShadow")
        .Field("fullScaleY", &SpriteShadow::fullScaleY)
        .Field("noScaleY", &SpriteShadow::noScaleY);
    // ChangeColorByScale uses the strings a and b too; the component type keeps the two pairs
    // apart.
    r.Add<AlwaysChangeColor>("AlwaysChangeColor")
        .Field("a", &AlwaysChangeColor::a)
        .Field("b", &AlwaysChangeColor::b)
        .Field("interval", &AlwaysChangeColor::interval)
        .Field("easing", &AlwaysChangeColor::easing);
    r.Add<ChangeColorByScale>("ChangeColorByScale")
        .Field("a", &ChangeColorByScale::a)
        .Field("b", &ChangeColorByScale::b)
        .Field("aValue", &ChangeColorByScale::aValue)
        .Field("bValue", &ChangeColorByScale::bValue)
        .Field("scaleX", &ChangeColorByScale::scaleX);
    r.Add<CollisionChangeColor>("CollisionChangeColor")
        .Field("noCollisionColor", &CollisionChangeColor::noCollisionColor)
        .Field("collisionColor", &CollisionChangeColor::collisionColor);

    // OnNextButton is a function to call and not a reference to a button, which is why it is
    // entered with Method.
    r.Add<LevelCompleted>("LevelCompleted")
        .Field("text", &LevelCompleted::text)
        .Field("shadow", &LevelCompleted::shadow)
        .Method("Show", &LevelCompleted::Show)
        .Method("OnNextButton", &LevelCompleted::OnNextButton)
        .Method("Hide", &LevelCompleted::Hide);
    r.Add<LevelFailed>("LevelFailed")
        .Method("Show", &LevelFailed::Show)
        .Method("OnRetry", &LevelFailed::OnRetry)
        .Method("Hide", &LevelFailed::Hide);
    r.Add<HUDScreen>("HUDScreen").Method("Show", &HUDScreen::Show).Method("Hide", &HUDScreen::Hide);
    r.Add<DayIcon>("DayIcon")
        .Field("number", &DayIcon::number)
        .Field("done", &DayIcon::done)
        .Field("time", &DayIcon::time)
        .Method("Init", &DayIcon::Init);
    // LockedChapterPopup holds a handle to a component of this type and hides its object whenever
    // the popup opens.
    r.Add<DaysLock>("DaysLock")
        .Field("dayIcon", &DaysLock::dayIcon)
        .Field("daysText", &DaysLock::daysText)
        .Field("daysUnlockText", &DaysLock::daysUnlockText);
    r.Add<CameraGizmo>("CameraGizmo").Field("gizmoColor", &CameraGizmo::gizmoColor);
    r.Add<Blink>("Blink");
    r.Add<ChangeColor>("ChangeColor");
    r.Add<SinWave>("SinWave");

    // result and maxLen are entered as plain members, so setting them by name does not pass
    // through AddText or Clear.
    r.Add<TextResult>("TextResult")
        .Field("result", &TextResult::result)
        .Field("maxLen", &TextResult::maxLen)
        .Method("Clear", &TextResult::Clear)
        .Method("AddText", &TextResult::AddText);
    r.Add<FrameByFrameAnimation>("FrameByFrameAnimation")
        .Field("frames", &FrameByFrameAnimation::frames)
        .Method("ChangeTo", &FrameByFrameAnimation::ChangeTo)
        .Method("ChangeToNext", &FrameByFrameAnimation::ChangeToNext)
        .Method("ChangeToRandom", &FrameByFrameAnimation::ChangeToRandom);
    r.Add<TextHint>("TextHint")
        .Field("txt", &TextHint::txt)
        .Field("lamp1", &TextHint::lamp1)
        .Field("lamp2", &TextHint::lamp2)
        .Field("padding", &TextHint::padding);
    // Here ShowWithAnimation is a component type; Button3D has a method of the same name, which is
    // registered in its own chain.
    r.Add<ShowWithAnimation>("ShowWithAnimation")
        .Field("showTime", &ShowWithAnimation::showTime)
        .Field("showDelay", &ShowWithAnimation::showDelay)
        .Field("scaleTo", &ShowWithAnimation::scaleTo)
        .Field("easing", &ShowWithAnimation::easing);
    r.Add<UIButtonHitZone>("UIButtonHitZone")
        .Field("width", &UIButtonHitZone::width)
        .Field("height", &UIButtonHitZone::height);
    r.Add<ScrollPager>("ScrollPager")
        .Field("speedK", &ScrollPager::speedK)
        .Field("pager", &ScrollPager::pager)
        .Field("activePageColor", &ScrollPager::activePageColor)
        .Field("inactivePageColor", &ScrollPager::inactivePageColor)
        .Method("AddNewPagerPage", &ScrollPager::AddNewPagerPage)
        .Method("SetPagesCount", &ScrollPager::SetPagesCount);
    // levelMarks is read by position and its length decides where the strip starts over, so both
    // the order and the count in scene data matter. ShowLevelProgress comes before
    // ShowCurrentProgress, which animates the marks that the first call has set up.
    r.Add<LevelsSequence>("LevelsSequence")
        .Field("levelMarks", &LevelsSequence::levelMarks)
        .Field("finalLevelMark", &LevelsSequence::finalLevelMark)
        .Method("ShowLevelProgress", &LevelsSequence::ShowLevelProgress)
        .Method("ShowCurrentProgress", &LevelsSequence::ShowCurrentProgress)
        .Method("Hide", &LevelsSequence::Hide);
    // LevelsSequence drives these marks from C++ through InitState and ShowStateChange, with the
    // Future, Next and Completed values of LevelMarkState; neither call has an entry here.
    r.Add<LevelMark>("LevelMark")
        .Field("futureState", &LevelMark::futureState)
        .Field("nextState", &LevelMark::nextState)
        .Field("completedState", &LevelMark::completedState)
        .Field("progress", &LevelMark::progress)
        .Field("currentState", &LevelMark::currentState);
    // LevelsSequence calls both methods directly as well: SetPowerUp with the multiplier when the
    // strip appears, and ShowCompleted a second after the last mark fills. A changed signature
    // therefore affects that caller too.
    r.Add<FinalLevelMark>("FinalLevelMark")
        .Field("nextPowerUp", &FinalLevelMark::nextPowerUp)
        .Field("effect", &FinalLevelMark::effect)
        .Method("SetPowerUp", &FinalLevelMark::SetPowerUp)
        .Method("ShowCompleted", &FinalLevelMark::ShowCompleted);
    r.Add<TextColliderEditor>("TextColliderEditor")
        .Method("RebuildTextColliders", &TextColliderEditor::RebuildTextColliders);
}

} // namespace rb
