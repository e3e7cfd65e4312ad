/*
 * Both contact callbacks feed one event: TriggerCollider picks which of them may raise it, and a
 * collider found in the exception list is ignored.
 */
#include "blocks/OnCollisionEnter.h"

#include <algorithm>

namespace rb {

bool OnCollisionEnter::IsExcepted(const Handle<Collider2D>& other) const {
    return std::find(except.begin(), except.end(), other) != except.end();
}

void OnCollisionEnter::OnCollisionEnter2D(const Collision2D& collision) {
    if (!TriggerCollider && !IsExcepted(collision.otherCollider)) OnEnter.Invoke();
}

void OnCollisionEnter::OnTriggerEnter2D(const Collision2D& trigger) {
    if (TriggerCollider && !IsExcepted(trigger.otherCollider)) OnEnter.Invoke();
}

} // namespace rb
