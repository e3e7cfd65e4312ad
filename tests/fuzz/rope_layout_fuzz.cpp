// The jointed rope's layout stream (i32 kind, i32 count, count x 3 f32), read into a rope of a few
// elements the way the rope's owner reads it: the kind first, then the rope reads the rest.
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CharacterJoint.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ByteReader.h"
#include "physics/PhysicsComponents.h"
#include "physics/rigid_ropes/JointChainRope.h"
#include "tests/fuzz/FuzzSetup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace rb;

namespace {

JointChainRope* Rope() {
    // Kept for the whole run; the exit handler below unloads the scene while the engine's own
    // statics still stand.
    static HeadlessRunner* runner = new HeadlessRunner;
    static JointChainRope* rope = [] {
        RegisterRenderComponents();
        RegisterPhysics3DComponents();
        RegisterPhysicsComponents();
        Scene* scene = Engine::Instance().Scenes().CreateScene("Chain");
        Object* element = scene->CreateObject("Element");
        element->SetActive(false);
        element->AddComponent<Rigidbody>()->useGravity = false;
        element->AddComponent<BoxCollider>();
        element->AddComponent<CharacterJoint>();
        Object* ropeObject = scene->CreateObject("Rope");
        ropeObject->SetActive(false);
        auto* made = ropeObject->AddComponent<JointChainRope>();
        made->startNode = scene->CreateObject("Start");
        made->endNode = scene->CreateObject("End");
        made->ropeElement = element;
        made->elements = 6;
        ropeObject->SetActive(true);
        runner->Step();
        return made;
    }();
    return rope;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::ScratchFolder();
    Rope();
    std::atexit([] { Engine::Reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JointChainRope& rope = *Rope();
    ByteReader reader({data, size});
    reader.ReadI32(); // the kind
    std::string error;
    if (!rope.Deserialize(reader, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "a refused rope layout gives no reason\n");
            std::abort();
        }
        return 0;
    }
    for (const auto& body : rope.bodies) {
        if (!body) continue;
        const Vec3 p = body->GetTransform().Position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            std::fprintf(stderr, "a rope layout that was read puts an element nowhere\n");
            std::abort();
        }
    }
    return 0;
}
