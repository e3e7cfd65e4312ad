/*
 * Makes the slicing, slice-counting and collider-editing components known to the component
 * registry under their scene names. One function does all the work: for each type it opens a chain
 * with the stored name and adds the fields and methods that can be reached through it. Nothing is
 * created or run here; the calls only describe types. A scene that uses one of these names depends
 * on this function having been called before the scene is read.
 */
#include "geometry/GeometryComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/slicing/Slicable2D.h"
#include "engine/ui/Image.h"
#include "geometry/LevelSliceEqualParts.h"
#include "geometry/RemoveSlices.h"
#include "geometry/SliceAreaMarker.h"
#include "geometry/SliceCounter.h"
#include "geometry/SliceEditModeCurve.h"
#include "geometry/SlicedWord.h"
#include "geometry/SlicersTarget.h"
#include "geometry/SlicesHistory.h"
#include "geometry/SpriteCollidersEditor.h"
#include "geometry/TextWithSliceProgress.h"
#include "geometry/UserControl_Cut.h"
#include "geometry/UserControl_Slicer.h"

namespace rb {

// To add a component, include its header above and give it a chain of its own. Stored names are a
// contract with existing scenes, so changing a string is a change of data format, while changing
// the C++ name beside it is not.
void RegisterGeometryComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Settings such as cutSize and values of a touch under way, such as _touchInProgress and
    // _currentTouchPos, are registered side by side. Being listed here therefore does not mean
    // that a field is meant to be set by hand.
    registry.Add<UserControl_Slicer>("UserControl_Slicer")
        .Field("_sliceRenderer", &UserControl_Slicer::_sliceRenderer)
        .Field("complexSlice", &UserControl_Slicer::complexSlice)
        .Field("oneSlicePerTouch", &UserControl_Slicer::oneSlicePerTouch)
        .Field("cutSlice", &UserControl_Slicer::cutSlice)
        .Field("cutSize", &UserControl_Slicer::cutSize)
        .Field("_last", &UserControl_Slicer::_last)
        .Field("_mainCamera", &UserControl_Slicer::_mainCamera)
        .Field("OnSlice2", &UserControl_Slicer::OnSlice2)
        .Field("_line", &UserControl_Slicer::_line)
        .Field("_startTouchPos", &UserControl_Slicer::_startTouchPos)
        .Field("_currentTouchPos", &UserControl_Slicer::_currentTouchPos)
        .Field("_touchInProgress", &UserControl_Slicer::_touchInProgress);
    // The scene name keeps its Cyrillic Es (U+0421); the code's name is plain ASCII.
    registry.Add<UserControl_Cut>("UserControl_\u0421ut")
        .Field("_previous", &UserControl_Cut::_previous)
        .Field("_last", &UserControl_Cut::_last)
        .Field("_mainCamera", &UserControl_Cut::_mainCamera);

    // Two pairs of names are easily confused: progress with _targetProgress, and slicesToComplete
    // with _initialSlicesToComplete. Each is a separate member with a separate stored name, so a
    // change to one entry does not cover its partner.
    registry.Add<SliceCounter>("SliceCounter")
        .Field("progress", &SliceCounter::progress)
        .Field("text", &SliceCounter::text)
        .Field("slicer", &SliceCounter::slicer)
        .Field("slicesToComplete", &SliceCounter::slicesToComplete)
        .Field("_initialSlicesToComplete", &SliceCounter::_initialSlicesToComplete)
        .Field("_targetProgress", &SliceCounter::_targetProgress)
        .Field("OnComplete", &SliceCounter::OnComplete)
        .Field("_isCompleted", &SliceCounter::_isCompleted)
        .Field("delayAfterLastCut", &SliceCounter::delayAfterLastCut)
        .Field("_showCount", &SliceCounter::_showCount)
        .Method("UpdateProgress", &SliceCounter::UpdateProgress);
    // The compiler does not compare a string with the pointer next to it. If "_initialArea" were
    // tied to &SliceAreaMarker::completePercent, the code would still build and the stored value
    // would land in the wrong member, so check both halves when copying an entry.
    registry.Add<SliceAreaMarker>("SliceAreaMarker")
        .Field("completePercent", &SliceAreaMarker::completePercent)
        .Field("_completed", &SliceAreaMarker::_completed)
        .Field("_initialArea", &SliceAreaMarker::_initialArea)
        .Method("Check", &SliceAreaMarker::Check);
    registry.Add<SlicesHistory>("SlicesHistory")
        .Field("slicer", &SlicesHistory::slicer)
        .Field("historyItem", &SlicesHistory::historyItem);
    // A component type with no named members, not to be mixed up with the RemoveSlice methods
    // registered for the two types below.
    registry.Add<RemoveSlices>("RemoveSlices");

    registry.Add<SlicedWord>("SlicedWord")
        .Field("target", &SlicedWord::target)
        .Field("minSliceArea", &SlicedWord::minSliceArea);
    // AllSlicesOfWord, AddSlice and RemoveSlice are registered again for TextWithSliceProgress.
    // The entries do not stand in for each other: each string is tied to a member of the type that
    // opened its chain.
    registry.Add<SlicersTarget>("SlicersTarget")
        .Field("AllSlicesOfWord", &SlicersTarget::AllSlicesOfWord)
        .Method("AddSlice", &SlicersTarget::AddSlice)
        .Method("RemoveSlice", &SlicersTarget::RemoveSlice);
    // The underscore in _100percentValue cannot be dropped from the member, since a C++ identifier
    // may not begin with a digit. Note the spelling too: the field has a small p, while
    // Set100PercentValue has a capital one.
    registry.Add<TextWithSliceProgress>("TextWithSliceProgress")
        .Field("slicer", &TextWithSliceProgress::slicer)
        .Field("ProgressPercent", &TextWithSliceProgress::ProgressPercent)
        .Field("_text", &TextWithSliceProgress::_text)
        .Field("timeWithNoSlices", &TextWithSliceProgress::timeWithNoSlices)
        .Field("_100percentValue", &TextWithSliceProgress::_100percentValue)
        .Field("_currentValue", &TextWithSliceProgress::_currentValue)
        .Field("AllSlicesOfWord", &TextWithSliceProgress::AllSlicesOfWord)
        .Method("SetValue", &TextWithSliceProgress::SetValue)
        .Method("AddValue", &TextWithSliceProgress::AddValue)
        .Method("Set100PercentValue", &TextWithSliceProgress::Set100PercentValue)
        .Method("AddSlice", &TextWithSliceProgress::AddSlice)
        .Method("RemoveSlice", &TextWithSliceProgress::RemoveSlice);

    // minSliceArea is a field of SlicedWord as well, and each type holds its own value, so tuning
    // one leaves the other as it was.
    registry.Add<LevelSliceEqualParts>("LevelSliceEqualParts")
        .Field("sliceObject", &LevelSliceEqualParts::sliceObject)
        .Field("piecesCount", &LevelSliceEqualParts::piecesCount)
        .Field("percentTolerance", &LevelSliceEqualParts::percentTolerance)
        .Field("label", &LevelSliceEqualParts::label)
        .Field("_initialArea", &LevelSliceEqualParts::_initialArea)
        .Field("minSliceArea", &LevelSliceEqualParts::minSliceArea)
        .Field("_finalCheck", &LevelSliceEqualParts::_finalCheck)
        .Field("invalidColor", &LevelSliceEqualParts::invalidColor)
        .Method("SliceWasMade", &LevelSliceEqualParts::SliceWasMade)
        .Method("CheckSlices", &LevelSliceEqualParts::CheckSlices);

    // Authoring tools: their methods are what the editor's buttons run.
    registry.Add<SpriteCollidersEditor>("SpriteCollidersEditor")
        .Field("N", &SpriteCollidersEditor::N)
        .Field("holeOffset", &SpriteCollidersEditor::holeOffset)
        .Method("SetPathsCount", &SpriteCollidersEditor::SetPathsCount)
        .Method("RemoveFirstNPaths", &SpriteCollidersEditor::RemoveFirstNPaths)
        .Method("RebuildColliders", &SpriteCollidersEditor::RebuildColliders)
        .Method("CreateBoundaryCollider", &SpriteCollidersEditor::CreateBoundaryCollider)
        .Method("AddFirstBoundaryCollider", &SpriteCollidersEditor::AddFirstBoundaryCollider)
        .Method("AddInnerHoleWithOffset", &SpriteCollidersEditor::AddInnerHoleWithOffset)
        .Method("Remove3VertexColliders", &SpriteCollidersEditor::Remove3VertexColliders)
        .Method("Scale1", &SpriteCollidersEditor::Scale1)
        .Method("Scale15", &SpriteCollidersEditor::Scale15)
        .Method("Scale2", &SpriteCollidersEditor::Scale2);
    // RemoveOriginals is a field despite its verb, unlike RemoveFirstNPaths above, which is a
    // method. Moving it to Method would not compile against a data member.
    registry.Add<SliceEditModeCurve>("SliceEditModeCurve")
        .Field("RemoveOriginals", &SliceEditModeCurve::RemoveOriginals)
        .Method("SliceLine", &SliceEditModeCurve::SliceLine)
        .Method("SlicePolyline", &SliceEditModeCurve::SlicePolyline);
}

} // namespace rb
