#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/random/Random.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rb {

class Image;
class Material;
class Mesh;
class MeshRenderer;
class RectTransform;
class Texture;

// Shared geometry, random and object helpers. Angles are degrees unless a name says radians.
struct Utils {
    // With u = 1 - t: origin u^3 + c1 3u^2 t + c2 3u t^2 + destination t^3.
    static Vec2 CubicBezier2DAt(Vec2 origin, Vec2 c1, Vec2 c2, Vec2 destination, float t);
    static Vec3 CubicBezier3DAt(const Vec3& origin, const Vec3& c1, const Vec3& c2, const Vec3& destination,
                                float t);
    // Counter-clockwise turn of p about anchor.
    static Vec2 rotateVector2(Vec2 p, Vec2 anchor, float radians);

    static bool Segment2SegmentIntersection(Vec2 a1, Vec2 b1, Vec2 a2, Vec2 b2, Vec2& p);
    static bool Line2LineIntersection(Vec2 a1, Vec2 b1, Vec2 a2, Vec2 b2, Vec2& p);
    static Vec2 closestPointOnLineSegment(Vec2 a, Vec2 b, Vec2 p);
    static Vec2 closestPointOnInfinityLine(Vec2 a, Vec2 b, Vec2 p);
    static float distanceBetweePointAndInfinityLine(Vec2 a, Vec2 b, Vec2 p);
    static float distanceBetweePointAndSegment(Vec2 a, Vec2 b, Vec2 p);
    // (0, 0) for no vertices.
    static Vec2 closestPointInPolygon(const std::vector<Vec2>& verts, Vec2 pos);
    // The largest float for no vertices.
    static float minDistFromPolygon(const std::vector<Vec2>& verts, Vec2 pos);
    static bool IsPointInPolygon(const std::vector<Vec2>& verts, Vec2 pos);
    static bool IsConvexPolygon(const std::vector<Vec2>& points);
    static bool IsClockwise(Vec2 a, Vec2 b, Vec2 c);
    static bool IsClockwise(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
    static std::vector<Vec2>& EnsureClockwise(std::vector<Vec2>& points);
    static std::vector<Vec3>& EnsureClockwise(std::vector<Vec3>& points);
    static float CalcPolygonArea(const std::vector<Vec2>& verts);
    static float CalcPolygonArea(Vec2 a, Vec2 b, Vec2 c);
    static float DistanceToSegment(const Vec3& v, const Vec3& a, const Vec3& b);
    static Vec3 GetNormal(const Vec3& dir, const Vec3& refVector);
    static std::vector<Vec2> ReducePoints(const std::vector<Vec2>& polyPoints, float minDist, float minAngle);

    // The item strictly within maxDist of pos and nearest to it; the earlier one on ties.
    template <class T>
    static T* FindClosestFromList(const std::vector<T*>& items, const Vec3& pos, float maxDist) {
        return FindClosest(items, maxDist, [&](T* item) { return (PositionOf(item) - pos).SqrLength(); });
    }
    // As FindClosestFromList, with x and y only.
    template <class T>
    static T* FindClosestFromList2D(const std::vector<T*>& items, const Vec3& pos, float maxDist) {
        return FindClosest(items, maxDist,
                           [&](T* item) { return (PositionOf(item).XY() - pos.XY()).SqrLength(); });
    }

    // Seeded from the global generator, then a Fisher-Yates walk with a local one.
    template <class T> static void Shuffle(std::vector<T>& list) {
        LocalRandom rng(static_cast<uint32_t>(Random::Range(0, 100000)));
        Shuffle(rng, list);
    }
    template <class T> static void Shuffle(LocalRandom& rng, std::vector<T>& list) {
        for (int k = static_cast<int>(list.size()) - 1; k >= 1; --k)
            std::swap(list[k], list[rng.Range(0, k + 1)]);
    }
    static bool probability(float percent);
    static int Choose(const std::vector<float>& probs);

    static Vec3 GetPositionWithX(const Vec3& p, float x) { return {x, p.y, p.z}; }
    static Vec3 GetPositionWithY(const Vec3& p, float y) { return {p.x, y, p.z}; }
    static Vec3 GetPositionWithZ(const Vec3& p, float z) { return {p.x, p.y, z}; }
    static Vec3 GetPositionSaveZ(const Vec3& a, const Vec3& b) { return {a.x, a.y, b.z}; }
    static Vec2 VectorFromAngle(float radians);
    static float Vector2Angle(Vec2 v);
    static float distance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
    static float distanceSqr(Vec2 a, Vec2 b) { return (a - b).SqrLength(); }
    static float EaseInOut(float t);
    static float EaseOut(float t, float rate);
    static float EaseIn(float t, float rate);

    template <class T> static void DisableComponent(Object& object) { SetComponentEnabled<T>(object, false); }
    template <class T> static void EnableComponent(Object& object) { SetComponentEnabled<T>(object, true); }
    template <class T> static bool AllInListIsInactive(const std::vector<T*>& items) {
        for (T* item : items)
            if (item && item->GetObject().IsActiveInHierarchy()) return false;
        return true;
    }
    // Deactivates the first active object of the loaded scenes that carries a T, if any.
    template <class T> static void DeactivateByType() {
        DeactivateFirstFound(
            [](const Object& root) -> const Component* { return root.GetComponentInChildren<T>(); });
    }
    static void IterateHeirarchy(Object& object, const std::function<void(Object&)>& callback);
    static bool BoundsContainsPoint2D(const Bounds& bb, const Vec3& pos);
    // The four edges of the bounds' XY rectangle, written to the log as a debug outline (there is
    // no editor to draw them in).
    static void DrawBoundsGizmo(const Bounds& bb, const Color& color);

    // Activates the object at scaleFrom and tweens its local scale to scaleTo over dur seconds.
    static void ShowAndScaleWithAnimation(Object& object, const Vec3& scaleFrom, const Vec3& scaleTo,
                                          float dur);
    // A routine: the image's alpha to `a` over `duration` seconds, stepped at the end of each frame.
    static Routine FadeTo(Handle<Image> image, float a, float duration);
    // A new object drawing a shared mesh with a shared material.
    static MeshRenderer* CreateNewMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat);
    static std::shared_ptr<Mesh> CloneMesh(const Mesh& src);
    // Mean x and y of the vertices; (0, 0) for none.
    static Vec2 GetMeshAveragePosition(const Mesh& m);
    // A texture from a PNG file by content path; null when missing or not an image.
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // A w x h copy of the source, sampled bilinearly.
    static std::shared_ptr<Texture> ScaleTexture(const Texture& source, int w, int h);
    static void ScaleTexture(Texture& result, const Texture& source, int w, int h);
    // The world rectangle of a UI rectangle: its size times its lossy scale, about its world position.
    static Rect RectTransformToScreenSpace(const RectTransform& rt);

    static std::string getMoneyString(double value);
    static std::string getMoneyStringShort(double value);
    // A localisation key made from a text; empty when none can be made.
    static std::string getValueToLocalisationKey(const std::string& value);
    static bool IsDigitsOnly(const std::string& s);
    static int GetEnglishLettersCount(const std::string& s);

private:
    static Vec3 PositionOf(Object* o) { return o->GetTransform().Position(); }
    static Vec3 PositionOf(Transform* t) { return t->Position(); }
    static Vec3 PositionOf(Component* c) { return c->GetTransform().Position(); }
    template <class T, class D>
    static T* FindClosest(const std::vector<T*>& items, float maxDist, D sqrDistance) {
        T* best = nullptr;
        float bestSqr = maxDist * maxDist;
        for (T* item : items) {
            if (!item) continue;
            float d = sqrDistance(item);
            if (d < bestSqr) {
                bestSqr = d;
                best = item;
            }
        }
        return best;
    }
    // The scenes' roots in order, each searched by `find`; the object of the first hit is deactivated.
    static void DeactivateFirstFound(const std::function<const Component*(const Object& root)>& find);
    template <class T> static void SetComponentEnabled(Object& object, bool enabled) {
        if (T* c = object.GetComponent<T>()) c->SetEnabled(enabled);
    }
};

} // namespace rb
