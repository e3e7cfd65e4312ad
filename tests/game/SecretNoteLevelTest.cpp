// The demo level of the level texts and looks, played through the whole game by a touch replay.
#include "GameFixture.h"
#include "core/LevelManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/Utf16.h"
#include "screens/TextWithMask.h"

using namespace rb;
using rb::testing::GameFixture;

namespace {

// The tests play one level in which a resting ball fills a bar, the full bar reveals a note, and a
// tap on the star wins. The first follows the whole course in order, reading texts and material
// properties at set times, and the second taps too early. Play loads the level and waits for it;
// the other helpers look objects up in its scene by path.
constexpr const char* kLevel = "Level_SecretNote";

class SecretNoteLevelTest : public GameFixture {
protected:
    void Play() {
        Game& game = StartMainScene();
        game.LoadLevelByInfo(game.Levels->GetLevelInfo(kLevel, -1));
        // The scene name is checked along with the state, because the game could already be
        // waiting in another level when this one is requested.
        ASSERT_TRUE(runner.StepUntil([&] {
            return game.CurrentState == GameState::LevelIsWaiting &&
                   game.CurrentLevelInfo->sceneName == kLevel;
        }));
    }
    Object& Find(const char* path) {
        Object* o = Engine::Instance().Scenes().GetSceneByName(kLevel)->Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    std::string TextOf(const char* path) {
        return Utf16::ToUtf8(Find(path).GetComponent<TextRenderer>()->Text());
    }
    // Reads the value set on this one renderer. The fallback of -1 lies outside the values checked
    // here, so a property that was never set fails even a check for 0.
    float Property(const char* path, const char* name) {
        MaterialPropertyBlock block;
        Find(path).GetComponent<Renderer>()->GetPropertyBlock(block);
        return block.GetFloat(name, -1);
    }
};

TEST_F(SecretNoteLevelTest, TheRestingBallFillsTheBarRevealsTheNoteAndATapOnTheSketchWins) {
    Play();
    EXPECT_TRUE(Find("Glow Camera").GetComponent<Camera>()->HasImageEffects()) << "the glow runs";
    EXPECT_EQ(TextOf("Quote"), "") << "the quote waits for the win";
    EXPECT_FALSE(Find("Note").GetComponent<TextWithMask>()->IsMaskCancelled());
    EXPECT_FLOAT_EQ(Property("Note", "_MinMaskValue"), 0);
    EXPECT_FLOAT_EQ(Property("Star", "_NoiseScale"), 2) << "the star wobbles";

    // Timed to catch the bar on its way, which shows that it fills gradually and does not jump to
    // full.
    runner.StepSeconds(1.2f);
    EXPECT_GT(Property("Bar", "_Progress"), 0.2f);
    EXPECT_LT(Property("Bar", "_Progress"), 0.9f);
    EXPECT_FALSE(TextOf("Balloon/Words").empty()) << "the balloon has popped and types";
    EXPECT_NEAR(Find("Balloon").GetTransform().LocalScale().x, 1, 0.05f);

    // With the 1.2 seconds above, 2.7 seconds have passed, by which time the bar has filled.
    runner.StepSeconds(1.5f);
    EXPECT_NEAR(Property("Bar", "_Progress"), 1, 1e-4);
    EXPECT_FLOAT_EQ(Property("Note", "_MinMaskValue"), 1) << "the full bar lifts the blinds";
    EXPECT_EQ(TextOf("Balloon/Words"), "Let the ball rest, then read the note");
    // A full bar and a readable note do not win by themselves; the tap is still needed.
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);

    TapWorld(Find("Star").GetTransform().Position());
    runner.StepSeconds(1.2f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelCompleted);
    EXPECT_EQ(UserProgress::Instance().GetInt(std::string(kLevel) + "_completed", 0), 1);
    // The search text holds both the event and the level's tag, so completions of other levels do
    // not count, and booking this one twice would fail.
    EXPECT_EQ(AnalyticsCount(R"("level_completed","tag":")" + std::string(kLevel) + "\""), 1);
    runner.StepSeconds(0.5f);
    EXPECT_EQ(TextOf("Quote"), "Read it twice, tap it once.") << "typed at the win";
    EXPECT_FLOAT_EQ(Property("Star", "_NoiseScale"), 0) << "the sketch holds still";
}

TEST_F(SecretNoteLevelTest, TappingTheStarBeforeTheBarIsFullDoesNotWin) {
    Play();
    // Sent right after loading, while the bar is still filling.
    TapWorld(Find("Star").GetTransform().Position());
    runner.StepSeconds(1);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelIsWaiting);
    // No second tap follows: 3.5 seconds in, the bar has filled and the early tap completes the
    // win, so the two conditions may be met in either order.
    runner.StepSeconds(2.5f);
    EXPECT_EQ(Game::Instance()->CurrentState, GameState::LevelCompleted) << "the earlier tap still counts";
}

} // namespace
