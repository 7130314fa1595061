#pragma once

#include <cstdint>
#include <memory>

namespace orc {

// Identity of a scene object: a slot index (1-based, 0 = null) and the slot's generation,
// so an id kept after its object died never names the object that reuses the slot.
struct ObjectId {
    std::uint32_t index1 = 0;
    std::uint32_t generation = 0;
    constexpr bool IsNull() const { return index1 == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// Shared by everything a Ref<T> may point at. The life token is released the moment the
// object is really destroyed (at the end of the frame that asked for it), and every
// Ref<T> then reads as absent.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from Destroy() on, while the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    void ReleaseLife() { life_.reset(); }

private:
    template <typename T>
    friend class Ref;
    friend class World;
    std::shared_ptr<char> life_;
    bool destroyRequested_ = false;
};

// A non-owning reference to a scene object or component that reads as absent once its
// target is destroyed. Compare with nullptr or test it in a boolean context before use.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit by design
    Ref(T* target) {        // NOLINT: implicit by design
        if (target != nullptr && target->life_) {
            ptr_ = target;
            life_ = target->life_;
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.Get()), life_(other.life_) {}  // NOLINT

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Downcast; absent when the target is not a U.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <typename U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace orc
