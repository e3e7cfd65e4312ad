#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace rb {

class BezierSpline;
class ByteReader;
class ByteWriter;
class Object;
class Rigidbody;

// A rope of 3D rigid bodies, each joined to the previous by a character joint, laid between two
// end nodes that hold its end bodies. It can be laid along a line or a curve, restored to its saved
// layout, collapsed into its nodes element by element, and written to and read from a stream:
// i32 kind, i32 count, count x 3 f32 positions, little-endian.
class JointChainRope : public Component {
public:
    // A stream holding more points than this is refused rather than read.
    static constexpr int kMaxStreamPoints = 65536;
    // A stream point farther out than this on any axis is refused: no scene reaches it.
    static constexpr float kMaxStreamCoordinate = 1e6f;

    Handle<Object> startNode, endNode;
    Handle<Object> ropeElement; // template: a 3D rigid body with a character joint
    int elements = 10;
    float padding = 1; // factor on an element's length
    float widthX = 1, widthY = 1;
    float length = 10; // distance between the nodes along z at creation
    int type = 0;      // the rope's kind, written first in the stream
    Color color{1, 1, 1, 1};
    std::vector<Handle<Rigidbody>> bodies; // from the start node on
    bool IsCollapsing = false;

    void SaveStateAsInitial();
    void RestoreInitialState();
    void PlaceRopeWithLine(const Vec3& start, const Vec3& end);
    void PlaceRopeWithCurve(const BezierSpline& curve);
    void RebuildRopeToFitCurve(const BezierSpline& curve);
    void SetAllRopeIsKinematic(bool value);
    void SetKinematics(bool value); // every element but the two ends
    void SetAllRopeElementsY(float y);
    // The start node when it is strictly closer to the point, else the end node.
    Object* GetClosestUnusedEnd(const Vec3& point) const;
    void Collapse();

    void Serialize(ByteWriter& writer) const;
    // Reads from the count on (the caller read the kind to choose the rope). A stream that is short,
    // holds fewer than two points, more than kMaxStreamPoints, or values that are not finite or are
    // beyond kMaxStreamCoordinate is refused with `error` and leaves the rope as it was.
    bool Deserialize(ByteReader& reader, std::string& error);
    // The polyline resampled to exactly n points evenly spaced by arc length.
    static std::vector<Vec3> GetListOfPoints(const std::vector<Vec3>& points, int n);

    void Awake() override;
    void FixedUpdate() override;

private:
    void Build();
    void PlaceOnPoints(const std::vector<Vec3>& points);
    void HoldEnd(int index, Object* node, const Vec3& motion);
    Routine CollapseRoutine();

    std::vector<Vec3> _initialBodiesPositions, _initialBodiesScales;
    Vec3 _initialStartNodeScale, _initialEndNodeScale, _initialStartNodePos, _initialEndNodePos;
    int _startBodyIdx = 0, _endBodyIdx = 0;
    Vec3 _lastStartNodePos, _lastEndNodePos;
};

} // namespace rb
