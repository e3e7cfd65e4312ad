/*
 * Ties the names used for components, their fields and their methods to the C++ types and members,
 * through one shared registry. Each Add starts a chain in which the calls that follow describe
 * that component. The strings are independent of the member names, so renaming a member in C++
 * need not change the registered name.
 */
#include "engine/anim/RegisterAnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/BezierSpline.h"
#include "engine/anim/Timeline.h"
#include "engine/motion/IdleWobble.h"
#include "engine/motion/SmoothFollow.h"
#include "engine/scene/ComponentRegistry.h"

namespace rb {

void RegisterAnimComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The cast picks the Play that takes a single string, because a template parameter can't be
    // deduced from the bare name of an overloaded method.
    registry.Add<Animator>("Animator")
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
        .Method("PlayAtEnd", &Animator::PlayAtEnd);
    // The play head and the playables are not listed: they are running state, rebuilt or reset by
    // Play and Stop.
    registry.Add<Timeline>("Timeline")
        .Field("clips", &Timeline::clips)
        .Field("playOnAwake", &Timeline::playOnAwake)
        .Field("wrapMode", &Timeline::wrapMode)
        .Method("Play", &Timeline::Play)
        .Method("Pause", &Timeline::Pause)
        .Method("Stop", &Timeline::Stop);
    // Only the local path is registered; the world-space copy is derived from it on demand.
    registry.Add<BezierSpline>("BezierSpline").Field("path", &BezierSpline::path);
    registry.Add<IdleWobble>("IdleWobble")
        .Field("positionAmplitude", &IdleWobble::positionAmplitude)
        .Field("positionFrequency", &IdleWobble::positionFrequency)
        .Field("rotationAmplitude", &IdleWobble::rotationAmplitude)
        .Field("rotationFrequency", &IdleWobble::rotationFrequency);
    registry.Add<SmoothFollow>("SmoothFollow")
        .Field("target", &SmoothFollow::target)
        .Field("offset", &SmoothFollow::offset)
        .Field("sharpness", &SmoothFollow::sharpness);
}

} // namespace rb
