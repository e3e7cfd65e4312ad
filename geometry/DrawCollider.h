#pragma once

#include "engine/math/Vec3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class LineRenderer;
class Object;

// One finger-drawn line: its sampled points, the stroke and outline renderers, the body it
// becomes when finished, and the eraser run that undoes it.
class DrawCollider : public Component {
public:
    float segmentLength = 10; // sampling distance between kept points
    float z = -1;
    float outlineZ = -1;
    Handle<LineRenderer> line;
    Handle<LineRenderer> outline; // its width is the collision thickness
    Handle<Object> eraser;
    int fingerID = -1;
    bool IsCompleted = false;
    bool dynamicBodies = false;

    // Where parked lines wait before they go, far outside the play area.
    static constexpr Vec3 kParkPosition{1000, 1000, 0};
    static constexpr float kEraserSpeed = 400; // units per second

    const std::vector<Vec3>& Path() const { return _path; }
    const std::vector<Vec3>& OutlinePath() const { return _outlinePath; }

    void StartDrawPath(const Vec3& pos, const Vec3& outlinePos);
    void DrawPath(const Vec3& pos, const Vec3& outlinePos);
    void UpdateLineRenderers();
    // The outline's last shape becomes the polygon collider and the body is simulated again.
    void CreateColliderWithPoints();
    float GetLength() const;
    void RemoveFirstPathPoint();
    Routine EraseLine();
    void RemoveLine();
    void Clear();
    void StartLine(const Vec3& worldPos);
    void MoveLine(const Vec3& worldPos);
    void EndLine(const Vec3& worldPos);
    void StopDrawPath();

private:
    friend void RegisterDrawingComponents();
    void Park();
    void LeaveFluidSpace();

    std::vector<Vec3> _path;        // the last point is the moving head
    std::vector<Vec3> _outlinePath; // as many points as _path
};

} // namespace rb
