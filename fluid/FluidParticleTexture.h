#pragma once

#include <memory>

namespace rb {

class Texture;

// The soft blob every splat and mask quad is drawn with: size by size texels of alpha only (R8),
// a Gaussian falloff that is alphaFactor * sqrt(2 / pi) at the centre and 0 outside the inscribed
// circle. The factor is kept low on purpose: overlapping blobs add up to the field or the mask.
std::shared_ptr<Texture> MakeFluidParticleTexture(int size, float alphaFactor);

} // namespace rb
