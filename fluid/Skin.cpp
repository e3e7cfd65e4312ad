/*
 * Turns a JSON skin file into a shared Skin and keeps its owned flag and rewarded count in the
 * progress store. A load passes from the cache to the file text, the parsed document and the key
 * table, and a failure at any of these stages gives null with a message. The field codec sends a
 * path found in another record through the same load, so nested references share the cache.
 * InitWithKey has to run before the unlock and rewarded calls, because it builds the store keys
 * they use.
 */
#include "fluid/Skin.h"

#include "core/UserProgress.h"
#include "engine/assets/Assets.h"
#include "engine/core/Format.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RecordCodec.h"

#include <map>

namespace rb {

namespace {

// The strings are the keys looked up in the file, so a member can be renamed freely, while
// changing a string changes the file format.
bool ReadSkin(const DataNode& n, Skin& out, LoadContext& ctx) {
    using S = Skin;
    return ReadRecord(
        n, out, ctx, RecordMember{"fluidMaterial", &S::fluidMaterial},
        RecordMember{"fluidMaterial2", &S::fluidMaterial2}, RecordMember{"fluidColor", &S::fluidColor},
        RecordMember{"skinIcon", &S::skinIcon}, RecordMember{"renderType", &S::renderType},
        RecordMember{"fluidH", &S::fluidH}, RecordMember{"fluidSprite", &S::fluidSprite},
        RecordMember{"spriteColors", &S::spriteColors},
        RecordMember{"lerpSpriteColorsByX", &S::lerpSpriteColorsByX},
        RecordMember{"useOneRandomColor", &S::useOneRandomColor},
        RecordMember{"rainbowSprites", &S::rainbowSprites}, RecordMember{"radialColors", &S::radialColors},
        RecordMember{"neigboursCountColor", &S::neigboursCountColor},
        RecordMember{"neigboursHueMultiplicator", &S::neigboursHueMultiplicator},
        RecordMember{"neigboursStartHue", &S::neigboursStartHue},
        RecordMember{"neigboursCountRadius", &S::neigboursCountRadius},
        RecordMember{"neigboursCountRadiusK", &S::neigboursCountRadiusK},
        RecordMember{"animateScale", &S::animateScale}, RecordMember{"scaleFreq", &S::scaleFreq},
        RecordMember{"scaleAmp", &S::scaleAmp}, RecordMember{"animateRotation", &S::animateRotation},
        RecordMember{"rotationSpeed", &S::rotationSpeed}, RecordMember{"velocityColor", &S::velocityColor},
        RecordMember{"positionColorColor", &S::positionColorColor},
        RecordMember{"drawEachParticle", &S::drawEachParticle},
        RecordMember{"particleRadius", &S::particleRadius}, RecordMember{"particleScale", &S::particleScale},
        RecordMember{"rewardedPrice", &S::rewardedPrice}, RecordMember{"key", &S::key},
        RecordMember{"Unlocked", &S::Unlocked}, RecordMember{"dayToUnlock", &S::dayToUnlock});
}

} // namespace

std::shared_ptr<Skin> Skin::Load(std::string_view path, std::string& error) {
    // Weak pointers let a skin die with its last user; the expired entry stays until the next
    // successful load of that path overwrites it. The transparent comparator lets find take the
    // string_view without building a string.
    static std::map<std::string, std::weak_ptr<Skin>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    const std::string file = std::string(path) + ".json";
    std::string text;
    if (!Assets::ReadText(file, text, error)) return nullptr;
    DataDocument document;
    if (!document.Parse(text, error)) {
        error = file + ": " + error;
        return nullptr;
    }
    auto skin = std::make_shared<Skin>();
    LoadContext ctx(file);
    ctx.field = "Skin";
    if (!ReadSkin(document.Root(), *skin, ctx)) {
        // Cleared first because the loop takes an empty string to mean that no separator is due
        // yet; errors "a" and "b" come out on two lines.
        error.clear();
        for (const std::string& e : ctx.Errors())
            error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    // Stored only after a complete read, so a path that failed is read from disk again on the next
    // call.
    cache[std::string(path)] = skin;
    return skin;
}

// Replaces the key, price and owned flag that came from the file. Key "Water" gives
// "fluid_skin_Water" and "fluid_skin_Water_rewarded2".
void Skin::InitWithKey(const std::string& skinKey, int price) {
    key = skinKey;
    rewardedPrice = price;
    _storeKey = Format("fluid_skin_{}", key);
    _rewardedStoreKey = Format("fluid_skin_{}_rewarded2", key);
    Unlocked = UserProgress::Instance().GetInt(_storeKey, 0) > 0;
}

// Writes the 1 that the "> 0" test in InitWithKey reads back as owned, and saves at once.
void Skin::Unlock() {
    Unlocked = true;
    UserProgress::Instance().SetInt(_storeKey, 1);
    UserProgress::Instance().SaveToDisk();
}

int Skin::WatchedRewarded() const { return UserProgress::Instance().GetInt(_rewardedStoreKey, 0); }

void Skin::SetWatchedRewarded(int value) {
    UserProgress::Instance().SetInt(_rewardedStoreKey, value);
    UserProgress::Instance().SaveToDisk();
}

bool FieldCodec<std::shared_ptr<Skin>>::Read(const DataNode& n, std::shared_ptr<Skin>& out,
                                             LoadContext& ctx) {
    if (n.IsNull()) {
        out.reset();
        return true;
    }
    // The comma operator records the failure first and then returns false.
    if (!n.IsString()) return ctx.Fail("expected a skin path, found " + n.Describe()), false;
    std::string error;
    // Assigned even when the load fails, so a bad path leaves the field null and not at its
    // earlier value.
    out = Skin::Load(n.AsString(), error);
    if (!out) ctx.Fail(error);
    return out != nullptr;
}

} // namespace rb
