#pragma once

namespace rb {

struct LevelInfo;

// What the hub asks of the in-level HUD and its screens. The HUD registers itself while enabled.
class LevelHud {
public:
    virtual ~LevelHud() = default;

    // Readies the level list's tiles (a category holds at most `count` levels).
    virtual void PrepareLevelTiles(int count) = 0;
    virtual void InitLargeCategoryScreen() = 0;
    // The category screen with no category selected. False when this HUD has none: the hub then
    // goes on with the plain level list, so that the player is never left without a way on.
    virtual bool ShowCategoryScreen() = 0;
    // The offer to watch an advert that opens an advert level; false as above.
    virtual bool ShowAdLevelOffer(const LevelInfo& level) = 0;
    // True while a menu screen (categories, level list) covers the level: touch routing pauses.
    virtual bool Disable3DTouches() const { return false; }

    static LevelHud* Current() { return current; }
    static void SetCurrent(LevelHud* hud) { current = hud; }

private:
    static inline LevelHud* current = nullptr;
};

} // namespace rb
