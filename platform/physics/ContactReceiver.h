#pragma once
// Implemented by components that want the contact reports of their object's colliders (and of
// the colliders of their Rigidbody). Reports arrive after the fixed step that found them, only
// while both colliders still exist; the receiving component must be enabled.
namespace physics {

class Collider;

class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;
    // A trigger volume and another collider started or stopped overlapping.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    // Two solid colliders started or stopped touching.
    virtual void OnCollisionEnter(Collider& other) { (void)other; }
    virtual void OnCollisionExit(Collider& other) { (void)other; }
};

}  // namespace physics
