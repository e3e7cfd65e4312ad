#pragma once

#include "geometry/CenterLinePoint.h"
#include "geometry/CenterLineSegment.h"
#include "geometry/MeshEdge.h"

#include <vector>

namespace rb {

class Mesh;

// Approximate centre lines (a skeleton) of a flat triangle mesh such as a letter or a stroke, for
// authoring: midpoints of inner edges farther from the border than the mean, linked through their
// triangles, walked into polylines, then cleaned and joined. Every triangle counts as facing the
// viewer (meshes here carry no normals).
class MeshCenterLine {
public:
    using Line = std::vector<CenterLinePoint>;

    std::vector<Line> FindCenterLines(const Mesh& m);

    float GetClosestDist(const Vec3& p) const;
    // The other end of the first link from the point to a point on no line yet; -1 when none.
    int GetNextUnusedPoint(int point) const;
    void RemoveDuplicatePoints();
    void RemoveClosedEndPoints();
    bool RemoveEmptySegments();
    bool TryToConnectLines();
    void RemoveUnneededPoints();
    bool IntersectsWithUnsharedEdges(const Vec3& a, const Vec3& b) const;

private:
    void CollectEdges(const Mesh& m);
    void CollectPoints();
    void LinkPoints();
    void WalkLines();

    std::vector<MeshEdge> _sharedEdges;
    std::vector<MeshEdge> _unsharedEdges;
    std::vector<CenterLineSegment> _segments;
    std::vector<CenterLinePoint> _points;
    std::vector<Line> _centerLines;
};

} // namespace rb
