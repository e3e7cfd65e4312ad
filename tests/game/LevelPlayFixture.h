#pragma once

#include "PlainListFixture.h"
#include "core/LevelManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <string>

namespace rb::testing {

// One demo level played through the whole game: the hub on the main scene, then straight to the
// level, with helpers to touch it in world units and to check how it ended.
class LevelPlayFixture : public PlainListFixture {
protected:
    // The hub on the main scene, then straight to `level`.
    void Play(const std::string& level) {
        Game& game = StartMainScene();
        game.LoadLevelByInfo(game.Levels->GetLevelInfo(level, -1));
        ASSERT_TRUE(runner.StepUntil([&] {
            return game.CurrentState == GameState::LevelIsWaiting &&
                   game.CurrentLevelInfo->sceneName == level;
        }));
        this->level = level;
    }
    Object& Find(const char* path) {
        Object* o = Engine::Instance().Scenes().GetSceneByName(level)->Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    Vec3 At(const char* path) { return Find(path).GetTransform().Position(); }

    // One finger from `from` to `to` in world units over a few frames, then held there (each
    // frame a move, so the input reader's smoothing settles on it) and lifted.
    void DragWorld(const Vec3& from, const Vec3& to) {
        runner.TouchDown(0, ScreenOf(from));
        runner.Step();
        for (int i = 1; i <= 30; ++i) {
            runner.TouchMove(0, ScreenOf(Vec3::Lerp(from, to, std::min(1.f, i / 10.f))));
            runner.Step();
        }
        runner.TouchUp(0, ScreenOf(to));
        runner.Step();
    }

    void ExpectWon() {
        runner.StepSeconds(1.2f);
        EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelCompleted);
        EXPECT_EQ(UserProgress::Instance().GetInt(level + "_completed", 0), 1);
        EXPECT_EQ(AnalyticsCount(R"("level_completed","tag":")" + level + "\""), 1);
        EXPECT_EQ(AnalyticsCount(R"("level_failed","tag":")" + level + "\""), 0);
    }
    void ExpectLost() {
        runner.Step(2);
        EXPECT_EQ(AnalyticsCount(R"("level_failed","tag":")" + level + "\""), 1);
        EXPECT_EQ(AnalyticsCount(R"("level_completed","tag":")" + level + "\""), 0);
        EXPECT_EQ(UserProgress::Instance().GetInt(level + "_completed", 0), 0);
    }
    // What the player sees of the win or the loss.
    void ExpectShown(const char* path, bool shown) {
        runner.StepSeconds(0.5f);
        Object& o = Find(path);
        float size = o.GetTransform().LocalScale().x;
        float alpha = 1;
        if (auto* text = o.GetComponent<TextRenderer>()) alpha = text->GetColor().a;
        if (auto* sprite = o.GetComponent<SpriteRenderer>()) alpha = std::min(alpha, sprite->color.a);
        EXPECT_EQ(size > 0.5f && alpha > 0.5f && o.GetTransform().Position().z < 100, shown) << path;
    }

    std::string level;
};

} // namespace rb::testing
