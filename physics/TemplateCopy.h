#pragma once

namespace rb {

class Object;

// A live copy of a template under `parent`. Templates are often kept switched off in the scene so
// that they do not take part themselves; their copies are switched on.
Object* CopyTemplate(const Object& templ, Object& parent);

} // namespace rb
