/*
 * Makes VantrelAdvertView known to the component registry by name, binding its panel, label and
 * banner members to field names of the same spelling.
 */
#include "engine/vantrel/RegisterVantrelComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/VantrelAdvertView.h"

namespace rb {

void RegisterVantrelComponents() {
    ComponentRegistry::Instance()
        .Add<VantrelAdvertView>("VantrelAdvertView")
        .Field("panel", &VantrelAdvertView::panel)
        .Field("label", &VantrelAdvertView::label)
        .Field("banner", &VantrelAdvertView::banner);
}

} // namespace rb
