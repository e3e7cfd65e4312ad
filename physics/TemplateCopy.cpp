/*
 * Clones the template and activates only the clone, leaving the template's own state alone.
 */
#include "physics/TemplateCopy.h"

#include "engine/scene/Object.h"

namespace rb {

Object* CopyTemplate(const Object& templ, Object& parent) {
    Object* copy = Object::Instantiate(templ, &parent);
    copy->SetActive(true);
    return copy;
}

} // namespace rb
