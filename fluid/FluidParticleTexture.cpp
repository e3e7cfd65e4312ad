/*
 * Fills a square texture, one byte a texel, with a round falloff and marks it changed once the
 * texels are written.
 */
#include "fluid/FluidParticleTexture.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace rb {

std::shared_ptr<Texture> MakeFluidParticleTexture(int size, float alphaFactor) {
    const int n = std::max(size, 1);
    auto texture = Texture::Create(n, n, TextureFormat::R8);
    std::vector<uint8_t>& texels = texture->EditPixels();
    // A size of 1 would make this 0 and divide by it; with 1 instead, the single texel gets the
    // centre value.
    const float half = static_cast<float>(n / 2 > 0 ? n / 2 : 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float u = static_cast<float>(i - n / 2) / half, v = static_cast<float>(j - n / 2) / half;
            const float s = u * u + v * v;
            // s is already the squared radius and is squared again here; with a factor of 0.1 the
            // centre stores 20 and the rim 3.
            const float alpha = s <= 1 ? std::exp(-2 * s * s) * 0.7978849f * alphaFactor : 0.f;
            texels[static_cast<size_t>(j * n + i)] =
                static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
        }
    texture->SetFilter(FilterMode::Bilinear);
    texture->MarkChanged();
    return texture;
}

} // namespace rb
