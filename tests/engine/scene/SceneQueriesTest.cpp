/*
 * Checks searches for components and tagged objects across several loaded scenes. The fixture
 * loads QueryMain and then QueryLevel, and that order decides which match comes first. Inside a
 * scene, results follow the hierarchy with a parent before its children, and the objects kept
 * across loads come last. Inactive or destroyed objects drop out of the results at once, without a
 * step.
 */
#include "engine/scene/SceneQueries.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

class Marker : public Component {};
// Registered below without naming a base, and still found by a search for Marker.
class SpecialMarker : public Marker {};

class SceneQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Instance().Add<Marker>("QueryMarker");
        ComponentRegistry::Instance().Add<SpecialMarker>("QuerySpecialMarker");
        // Hidden comes first and has both the tag and the component, so a search that ignored the
        // active flag would return it ahead of A. C tests the same for an inactive child.
        scenes().RegisterSceneSource("QueryMain", R"({"objects": [
          {"name": "Hidden", "active": false, "tag": "letter", "components": [{"type": "QueryMarker"}]},
          {"name": "A", "tag": "letter", "components": [{"type": "QueryMarker"}],
           "children": [{"name": "B", "tag": "letter", "components": [{"type": "QuerySpecialMarker"}]},
                        {"name": "C", "active": false, "components": [{"type": "QueryMarker"}]}]}]})");
        // Two markers on one object show that a search returns each matching component, not one
        // per object.
        scenes().RegisterSceneSource("QueryLevel", R"({"objects": [
          {"name": "D", "tag": "Correct", "components": [{"type": "QueryMarker"}, {"type": "QueryMarker"}]}]})");
        ASSERT_TRUE(scenes().LoadScene("QueryMain", LoadSceneMode::Additive));
        ASSERT_TRUE(scenes().LoadScene("QueryLevel", LoadSceneMode::Additive));
    }
    SceneManager& scenes() { return Engine::Instance().Scenes(); }
    // Both the scene and the path must exist for the result to be used, as callers do not check
    // it.
    Object* Find(const char* scene, const char* path) { return scenes().GetSceneByName(scene)->Find(path); }

    HeadlessRunner runner;
};

TEST_F(SceneQueriesTest, FindsActiveComponentsInLoadOrderAndHierarchyOrder) {
    EXPECT_EQ(SceneQueries::FindFirst<Marker>(), Find("QueryMain", "A")->GetComponent<Marker>());
    EXPECT_EQ(SceneQueries::FindFirst<SpecialMarker>(),
              Find("QueryMain", "A/B")->GetComponent<SpecialMarker>());

    std::vector<Marker*> all;
    SceneQueries::FindAll(all);
    ASSERT_EQ(all.size(), 4u); // A, B (a kind of marker), both of D; never Hidden or C
    EXPECT_EQ(all[0]->GetObject().Name(), "A");
    EXPECT_EQ(all[1]->GetObject().Name(), "B");
    EXPECT_EQ(all[2]->GetObject().Name(), "D");
    EXPECT_EQ(all[3]->GetObject().Name(), "D");

    // A disabled component on an active object still counts; a deactivated object does not.
    all[0]->SetEnabled(false);
    EXPECT_EQ(SceneQueries::FindFirst<Marker>(), all[0]);
    // Takes B out along with A, since a child of an inactive object is not active either. Hidden
    // is still off, so the next match is in the second scene.
    Find("QueryMain", "A")->SetActive(false);
    EXPECT_EQ(SceneQueries::FindFirst<Marker>()->GetObject().Name(), "D");
    // Becomes the first result because its place in the hierarchy counts, not the time it was
    // activated.
    Find("QueryMain", "Hidden")->SetActive(true);
    EXPECT_EQ(SceneQueries::FindFirst<Marker>()->GetObject().Name(), "Hidden");
}

TEST_F(SceneQueriesTest, FindsObjectsByTagAndForgetsDestroyedOnes) {
    std::vector<Object*> letters;
    SceneQueries::FindAllWithTag("letter", letters);
    // Hidden has this tag too but is inactive, which leaves A and its child B.
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0], Find("QueryMain", "A"));
    EXPECT_EQ(letters[1], Find("QueryMain", "A/B"));
    EXPECT_EQ(SceneQueries::FindWithTag("Correct"), Find("QueryLevel", "D"));
    EXPECT_EQ(SceneQueries::FindWithTag("nothing"), nullptr);

    Object::Destroy(Find("QueryLevel", "D"));
    // No step has run since Destroy, so the search itself must skip objects that are waiting to be
    // destroyed.
    EXPECT_EQ(SceneQueries::FindWithTag("Correct"), nullptr);
    // The list is refilled, not appended to.
    SceneQueries::FindAllWithTag("letter", letters);
    EXPECT_EQ(letters.size(), 2u);
}

TEST_F(SceneQueriesTest, SearchesTheObjectsKeptAcrossLoadsLast) {
    // This getter does not create the scene, whereas the one on the next line does, so the check
    // has to come first.
    EXPECT_EQ(scenes().DontDestroyOnLoadSceneIfAny(), nullptr); // a query made none
    Object* kept = scenes().DontDestroyOnLoadScene()->CreateObject("Kept");
    kept->AddComponent<SpecialMarker>();
    kept->SetTag("letter");
    std::vector<Object*> letters;
    SceneQueries::FindAllWithTag("letter", letters);
    ASSERT_EQ(letters.size(), 3u);
    // Two letters from QueryMain come before it, although it was the last search place to be made
    // and holds just one object.
    EXPECT_EQ(letters[2], kept);
    // The result is an operation, so this checks that the unload was accepted. B disappears from
    // searches at once, leaving the kept object as the sole SpecialMarker.
    ASSERT_TRUE(scenes().UnloadSceneAsync("QueryMain"));
    EXPECT_EQ(SceneQueries::FindFirst<SpecialMarker>(), kept->GetComponent<SpecialMarker>());
}

} // namespace
