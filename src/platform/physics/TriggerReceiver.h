#pragma once
#include <string_view>

namespace teavora::physics {

class Collider2D;

// Implemented by behaviours that react to trigger contacts of the colliders on their object.
// The physics world calls these after a physics step (never inside Box2D), or at once when a
// collider of the pair is hidden; every behaviour on the object hears them, enabled or not.
// `other` is the collider on the other side; its object's tag is `other.tag()`.
class TriggerReceiver {
  public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Whether a contact with a collider of that tag can matter to this receiver. The world does
    // not even test a pair in which no receiver on either side cares about the other side's tag:
    // such a pair never touches and calls nothing. Answer true for every tag the callbacks look
    // at; the answer must not change while the receiver lives.
    virtual bool ReactsToTag(std::string_view /*tag*/) const { return true; }
};

}  // namespace teavora::physics
