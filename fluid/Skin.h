#pragma once

#include "engine/math/Color.h"
#include "engine/scene/FieldCodec.h"
#include "fluid/FluidRenderType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class Material;
class Sprite;

// A fluid look: the palette and the size, pulse and spin of the squares a quad mesh draws for
// particles or hint dots. A data asset, content/skins/<name>.json, whose keys are the field names;
// every renderer naming the same file shares one Skin while any of them is alive, so writing
// particleScale shrinks all of them.
class Skin {
public:
    std::shared_ptr<Material> fluidMaterial, fluidMaterial2;
    Color fluidColor = Color::Clear();
    std::shared_ptr<Sprite> skinIcon;
    FluidRenderType renderType = FluidRenderType::Quad;
    float fluidH = 0;
    std::shared_ptr<Sprite> fluidSprite;
    // Particle i takes entry i mod the length; the first is the base of the hue-cycling fills.
    std::vector<Color> spriteColors;
    bool lerpSpriteColorsByX = false;
    bool useOneRandomColor = false;
    bool rainbowSprites = false;
    bool radialColors = false;
    bool neigboursCountColor = false;
    int neigboursHueMultiplicator = 5; // hue degrees per neighbour, per unit of speed or position
    int neigboursStartHue = 0;         // degrees
    bool neigboursCountRadius = false;
    // With animateScale the half size is multiplied by neighboursCount / this; 0 or less leaves it.
    float neigboursCountRadiusK = 0;
    bool animateScale = false;
    float scaleFreq = 1;
    float scaleAmp = 0;
    bool animateRotation = false;
    float rotationSpeed = 0; // degrees per second
    bool velocityColor = false;
    bool positionColorColor = false;
    int drawEachParticle = 1;
    float particleRadius = 2; // half the side of a square, world units
    float particleScale = 1;  // reset to 1 by the renderers' start, animated when hiding
    int rewardedPrice = 0;
    std::string key;
    bool Unlocked = false;
    int dayToUnlock = 0;

    // A skin file by content path without extension ("skins/Water"); shared while in use. Null with
    // a message naming the file and the key at fault.
    static std::shared_ptr<Skin> Load(std::string_view path, std::string& error);

    // Takes the key and price, and reads from the progress store whether the look is owned.
    void InitWithKey(const std::string& key, int rewardedPrice);
    void Unlock();
    int WatchedRewarded() const;
    void SetWatchedRewarded(int value);
    const std::string& StoreKey() const { return _storeKey; }
    const std::string& RewardedStoreKey() const { return _rewardedStoreKey; }

private:
    std::string _storeKey, _rewardedStoreKey;
};

// A skin field names a skin file by content path: "skins/Water"; null for none.
template <> struct FieldCodec<std::shared_ptr<Skin>> {
    static bool Read(const DataNode& n, std::shared_ptr<Skin>& out, LoadContext& ctx);
};

} // namespace rb
