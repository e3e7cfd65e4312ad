/*
 * Fills the component registry with the physics types, tying each type name and member name to the
 * C++ class and member behind it. RegisterPhysicsComponents is the only entry point; it registers
 * the flock itself and calls three local functions for the ropes, the helpers and the rope goals.
 * All of them write to the same ComponentRegistry instance. The strings are a contract with the
 * scene files: a member can be renamed freely in C++, but its string has to stay as the scenes
 * spell it, odd spellings included.
 */
#include "physics/PhysicsComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/BezierSpline.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "physics/ConnectBodyOnDragEnd.h"
#include "physics/flock/Boid.h"
#include "physics/helpers/CircleForce.h"
#include "physics/helpers/ConstrainRotation.h"
#include "physics/helpers/CurveMovement.h"
#include "physics/helpers/Joystick.h"
#include "physics/helpers/KeepInArea.h"
#include "physics/helpers/KeepInCurve.h"
#include "physics/helpers/KeepInRadius.h"
#include "physics/helpers/PandaBatut.h"
#include "physics/helpers/SpeedDamping2D.h"
#include "physics/helpers/StartVelocity.h"
#include "physics/helpers/Stickman.h"
#include "physics/helpers/Wind.h"
#include "physics/rigid_ropes/JointChainRope.h"
#include "physics/rigid_ropes/JointChainRope2.h"
#include "physics/rigid_ropes/RopeMeshRenderer.h"
#include "physics/rigid_ropes/RopeRenderer.h"
#include "physics/rigid_ropes/RopeRigid.h"
#include "physics/rigid_ropes/SpeedDamping.h"
#include "physics/rope2d/Rope2D.h"
#include "physics/rope2d/Rope2DControlPoint.h"
#include "physics/rope2d/Rope2DRenderer.h"
#include "physics/rope2d/RopeControlPointTargetArea.h"
#include "physics/rope2d/RopePointJoint.h"
#include "physics/rope2d/RopeWordTargetPosition.h"
#include "physics/rope3d/Rope.h"
#include "physics/rope_goals/ChangeRopeLenBySelfRotation.h"
#include "physics/rope_goals/ChangeRopeRestLen.h"
#include "physics/rope_goals/CompleteOnRopeLen.h"
#include "physics/rope_goals/DraggableRopeEnd.h"
#include "physics/rope_goals/Level_DragRopes.h"
#include "physics/rope_goals/RopeEndTargetPosition.h"
#include "physics/rope_goals/RopeText.h"

namespace rb {

// Gives the text form of each level kind. An explicit specialization has to be declared before
// anything makes the compiler instantiate the template for that type, so it stands ahead of the
// registration of Level_DragRopes below. A new enumerator needs a row here to have a name.
template <> struct EnumNames<Level_DragRopes::LevelType> {
    static constexpr std::pair<const char*, Level_DragRopes::LevelType> values[] = {
        {"TargetAreas", Level_DragRopes::LevelType::TargetAreas},
        {"TargetPositions", Level_DragRopes::LevelType::TargetPositions},
        {"TargetWordsPositions", Level_DragRopes::LevelType::TargetWordsPositions}};
};

namespace {

// Every chain belongs to the type named in its Add and ends at the semicolon, so a new field goes
// inside the chain of its own class.
void RegisterRopeComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<Rope2D>("Rope2D")
        .Field("lineRenderer", &Rope2D::lineRenderer)
        .Field("color", &Rope2D::color)
        .Field("pointsCount", &Rope2D::pointsCount)
        .Field("damping", &Rope2D::damping)
        .Field("stiffness", &Rope2D::stiffness)
        .Field("stepIterations", &Rope2D::stepIterations)
        .Field("restLenK", &Rope2D::restLenK)
        .Field("enableCollisions", &Rope2D::enableCollisions)
        .Field("gravity", &Rope2D::gravity)
        .Field("timeStep", &Rope2D::timeStep)
        .Field("OnConnectToTrigger", &Rope2D::OnConnectToTrigger)
        .Field("OnCollision", &Rope2D::OnCollision)
        .Field("collisionRadius", &Rope2D::collisionRadius)
        .Field("collisionFriction", &Rope2D::collisionFriction);
    // The spelling "connectedTransfom" matches the member and has to be kept in scenes.
    // ConnectBodyOnDragEnd::IsCompleted reads this same member, so an end that a scene connects in
    // advance counts as connected without any drag.
    registry.Add<Rope2DControlPoint>("Rope2DControlPoint")
        .Field("isFixed", &Rope2DControlPoint::isFixed)
        .Field("connectedTransfom", &Rope2DControlPoint::connectedTransfom)
        .Field("connectedTransfomOffset", &Rope2DControlPoint::connectedTransfomOffset)
        .Field("enableCollisions", &Rope2DControlPoint::enableCollisions)
        .Field("collisionRadius", &Rope2DControlPoint::collisionRadius)
        .Method("SetFixed", &Rope2DControlPoint::SetFixed);
    registry.Add<RopePointJoint>("RopePointJoint")
        .Field("ropePointIndex", &RopePointJoint::ropePointIndex)
        .Field("pointZIndex", &RopePointJoint::pointZIndex)
        .Field("keepRelativePos", &RopePointJoint::keepRelativePos);
    // This colour is a separate member from Rope2D's, so setting one in a scene leaves the other
    // as it was.
    registry.Add<Rope2DRenderer>("Rope2DRenderer")
        .Field("rope", &Rope2DRenderer::rope)
        .Field("color", &Rope2DRenderer::color);
    registry.Add<RopeControlPointTargetArea>("RopeControlPointTargetArea")
        .Field("HideSpriteOnStart", &RopeControlPointTargetArea::HideSpriteOnStart);
    // Registered by name alone: a scene can create the component but has no field to set on it
    // here.
    registry.Add<RopeWordTargetPosition>("RopeWordTargetPosition");
    // Unrelated to the Rope2D entry despite the common names. Keys such as "damping" bind to this
    // class's own members, and some differ: this one has "constrainsSteps" where Rope2D has
    // "stepIterations".
    registry.Add<Rope>("Rope")
        .Field("lineRenderer", &Rope::lineRenderer)
        .Field("pointRenderer", &Rope::pointRenderer)
        .Field("end1", &Rope::end1)
        .Field("end2", &Rope::end2)
        .Field("color", &Rope::color)
        .Field("step", &Rope::step)
        .Field("damping", &Rope::damping)
        .Field("stiffness", &Rope::stiffness)
        .Field("constrainsSteps", &Rope::constrainsSteps)
        .Field("restLenK", &Rope::restLenK)
        .Field("collisionR", &Rope::collisionR)
        .Field("length", &Rope::length);
    // Besides its fields, this rope exposes five methods by name. Those strings need the same care
    // as field names, since the compiler cannot notice a scene that still uses an old one.
    registry.Add<JointChainRope>("JointChainRope")
        .Field("startNode", &JointChainRope::startNode)
        .Field("endNode", &JointChainRope::endNode)
        .Field("ropeElement", &JointChainRope::ropeElement)
        .Field("elements", &JointChainRope::elements)
        .Field("padding", &JointChainRope::padding)
        .Field("widthX", &JointChainRope::widthX)
        .Field("widthY", &JointChainRope::widthY)
        .Field("length", &JointChainRope::length)
        .Field("type", &JointChainRope::type)
        .Field("color", &JointChainRope::color)
        .Method("Collapse", &JointChainRope::Collapse)
        .Method("SetAllRopeIsKinematic", &JointChainRope::SetAllRopeIsKinematic)
        .Method("SetKinematics", &JointChainRope::SetKinematics)
        .Method("SaveStateAsInitial", &JointChainRope::SaveStateAsInitial)
        .Method("RestoreInitialState", &JointChainRope::RestoreInitialState);
    // Shares only "ropeElement" and "elements" with JointChainRope. Changing a scene object from
    // one type to the other leaves the remaining keys, such as "padding" or "length", with no
    // field to go to.
    registry.Add<JointChainRope2>("JointChainRope2")
        .Field("ropeElement", &JointChainRope2::ropeElement)
        .Field("elements", &JointChainRope2::elements);
    registry.Add<RopeRigid>("RopeRigid")
        .Field("bodyTemplate", &RopeRigid::bodyTemplate)
        .Field("end1", &RopeRigid::end1)
        .Field("end2", &RopeRigid::end2)
        .Field("step", &RopeRigid::step)
        .Field("constrainsSteps", &RopeRigid::constrainsSteps);
    registry.Add<SpeedDamping>("SpeedDamping");
    registry.Add<RopeMeshRenderer>("RopeMeshRenderer")
        .Field("rope", &RopeMeshRenderer::rope)
        .Field("cornersCount", &RopeMeshRenderer::cornersCount)
        .Field("radius", &RopeMeshRenderer::radius)
        .Field("ropeEndMargins", &RopeMeshRenderer::ropeEndMargins);
    registry.Add<RopeRenderer>("RopeRenderer")
        .Field("rope", &RopeRenderer::rope)
        .Field("elementsCount", &RopeRenderer::elementsCount);
}

void RegisterRopeGoalComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // "Inverse" has a capital here, while ChangeRopeRestLen below uses "inverse"; each string
    // follows its own member.
    registry.Add<ChangeRopeLenBySelfRotation>("ChangeRopeLenBySelfRotation")
        .Field("rope", &ChangeRopeLenBySelfRotation::rope)
        .Field("degreeToLenK", &ChangeRopeLenBySelfRotation::degreeToLenK)
        .Field("Inverse", &ChangeRopeLenBySelfRotation::Inverse)
        .Field("minLenK", &ChangeRopeLenBySelfRotation::minLenK);
    registry.Add<ChangeRopeRestLen>("ChangeRopeRestLen")
        .Field("rope", &ChangeRopeRestLen::rope)
        .Field("a", &ChangeRopeRestLen::a)
        .Field("b", &ChangeRopeRestLen::b)
        .Field("minRestLen", &ChangeRopeRestLen::minRestLen)
        .Field("maxRestLen", &ChangeRopeRestLen::maxRestLen)
        .Field("inverse", &ChangeRopeRestLen::inverse);
    // The two comparisons are separate fields and not one mode, so a scene can set either, both or
    // neither.
    registry.Add<CompleteOnRopeLen>("CompleteOnRopeLen")
        .Field("targetLen", &CompleteOnRopeLen::targetLen)
        .Field("EqualOrMore", &CompleteOnRopeLen::EqualOrMore)
        .Field("EqualOrLess", &CompleteOnRopeLen::EqualOrLess);
    registry.Add<DraggableRopeEnd>("DraggableRopeEnd");
    // The control point is not a field, because Start looks it up on the same object; the scene
    // must place a Rope2DControlPoint beside this component. Leaving connectObjectToComplete unset
    // lets any body complete it.
    registry.Add<ConnectBodyOnDragEnd>("ConnectBodyOnDragEnd")
        .Field("OnConnectIncorrect", &ConnectBodyOnDragEnd::OnConnectIncorrect)
        .Field("connectObjectToComplete", &ConnectBodyOnDragEnd::connectObjectToComplete);
    registry.Add<RopeEndTargetPosition>("RopeEndTargetPosition")
        .Field("ropeEnd", &RopeEndTargetPosition::ropeEnd);
    // The leading underscore is part of the scene name, as it is for "_pressColor" in Joystick.
    registry.Add<RopeText>("RopeText").Field("_rope", &RopeText::_rope);
    // "type" names the component in a scene file, so the level's kind is read as "levelType".
    registry.Add<Level_DragRopes>("Level_DragRopes").Field("levelType", &Level_DragRopes::type);
}

// Mostly small components with one to three settings. They have no chain in common, so one can be
// added or removed without touching the others.
void RegisterHelperComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<CircleForce>("CircleForce").Field("magnitude", &CircleForce::magnitude);
    registry.Add<Wind>("Wind").Field("windPower", &Wind::windPower);
    registry.Add<ConstrainRotation>("ConstrainRotation")
        .Field("minAngle", &ConstrainRotation::minAngle)
        .Field("maxAngle", &ConstrainRotation::maxAngle);
    registry.Add<KeepInArea>("KeepInArea").Field("area", &KeepInArea::area);
    registry.Add<KeepInRadius>("KeepInRadius").Field("radius", &KeepInRadius::radius);
    registry.Add<SpeedDamping2D>("SpeedDamping2D").Field("damping", &SpeedDamping2D::damping);
    registry.Add<StartVelocity>("StartVelocity").Field("velocity", &StartVelocity::velocity);
    registry.Add<Stickman>("Stickman").Field("animator", &Stickman::animator);
    registry.Add<PandaBatut>("PandaBatut")
        .Field("completeScale", &PandaBatut::completeScale)
        .Field("minBounceSpeed", &PandaBatut::minBounceSpeed)
        .Field("finalPosX", &PandaBatut::finalPosX);
    // "StartMove" is exposed as a method and "onMoveComplete" as a field, so both the start of the
    // move and the reaction to its end can be named in scene data.
    registry.Add<CurveMovement>("CurveMovement")
        .Field("curve", &CurveMovement::curve)
        .Field("duration", &CurveMovement::duration)
        .Field("t", &CurveMovement::t)
        .Field("onMoveComplete", &CurveMovement::onMoveComplete)
        .Method("StartMove", &CurveMovement::StartMove);
    // "curve" is also a key of CurveMovement, but each component holds its own reference, so a
    // scene has to set both even when they use the same curve.
    registry.Add<KeepInCurve>("KeepInCurve")
        .Field("curve", &KeepInCurve::curve)
        .Field("checkPointsCount", &KeepInCurve::checkPointsCount)
        .Field("autoUpdateCheckpoints", &KeepInCurve::autoUpdateCheckpoints);
    registry.Add<Joystick>("Joystick")
        .Field("left", &Joystick::left)
        .Field("right", &Joystick::right)
        .Field("up", &Joystick::up)
        .Field("down", &Joystick::down)
        .Field("_pressColor", &Joystick::_pressColor)
        .Field("controlObject", &Joystick::controlObject)
        .Field("controlStep", &Joystick::controlStep);
}

} // namespace

void RegisterPhysicsComponents() {
    // boidsToCreate and boidsCounts are parallel lists that Boid::Start reads pairwise up to the
    // shorter one: three renderers with two counts spawn two kinds. simulationPars is copied again
    // every frame, but its capacity matters only in Awake, which sizes the arrays. Runtime state
    // such as boids and removedBoids is left out on purpose of these scene fields.
    ComponentRegistry::Instance()
        .Add<Boid>("Boid")
        .Field("boidsToCreate", &Boid::boidsToCreate)
        .Field("boidsCounts", &Boid::boidsCounts)
        .Field("avoidsObjects", &Boid::avoidsObjects)
        .Field("simulationPars", &Boid::simulationPars)
        .Field("timeStep", &Boid::timeStep)
        .Field("boidsBounds", &Boid::boidsBounds);
    // The three functions are local to this file, so a new group of components has to be called
    // from here or scenes will not know its types.
    RegisterRopeComponents();
    RegisterHelperComponents();
    RegisterRopeGoalComponents();
}

} // namespace rb
