#pragma once

#include "blocks/CompletionReaction.h"

#include <memory>

namespace rb {

class Material;

// Its sprite renderer draws with `mat` once the win animation starts.
class SetMaterialOnComplete : public CompletionReaction {
public:
    std::shared_ptr<Material> mat;

protected:
    void OnLevelCompleted() override;
};

} // namespace rb
