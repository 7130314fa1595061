/*
 * Keeps each watched transform's back pointer, slot and moved flag in step with two lists, one of
 * transforms and one of moved slots. Watch appends and Forget fills the gap from the end. The flag
 * means the slot is already listed, so repeated moves cost one entry until ClearMoved resets both.
 */
#include "engine/core/ObjectWatch.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace orc {

ObjectWatch::~ObjectWatch() {
    for (Transform* transform : watched_) {
        transform->watch_ = nullptr;
        transform->watchMoved_ = false;
    }
}

bool ObjectWatch::Watch(GameObject& object) {
    Transform& transform = object.transform();
    if (transform.watch_ == this)
        return true;
    if (transform.watch_ != nullptr)
        return false;
    transform.watch_ = this;
    transform.watchSlot_ = static_cast<std::uint32_t>(watched_.size());
    transform.watchMoved_ = false;
    watched_.push_back(&transform);
    NoteStateChanged();
    return true;
}

void ObjectWatch::Unwatch(GameObject& object) {
    Transform& transform = object.transform();
    if (transform.watch_ == this)
        Forget(transform);
}

void ObjectWatch::Forget(Transform& transform) {
    const std::uint32_t slot = transform.watchSlot_;
    const auto last = static_cast<std::uint32_t>(watched_.size() - 1);
    if (transform.watchMoved_)
        std::erase(moved_, slot);
    if (slot != last) {
        Transform* moving = watched_[last];
        watched_[slot] = moving;
        moving->watchSlot_ = slot;
        // The moved list holds slot numbers, so it must follow the relocated object: with 5
        // watched, forgetting slot 1 turns a listed 4 into 1. Slot 1's own entry was erased above,
        // so none appears twice.
        std::replace(moved_.begin(), moved_.end(), last, slot);
    }
    watched_.pop_back();
    transform.watch_ = nullptr;
    transform.watchMoved_ = false;
    NoteStateChanged();
}

void ObjectWatch::NoteMoved(Transform& transform) {
    if (transform.watchMoved_)
        return;
    transform.watchMoved_ = true;
    moved_.push_back(transform.watchSlot_);
}

void ObjectWatch::ClearMoved() {
    for (const std::uint32_t slot : moved_)
        watched_[slot]->watchMoved_ = false;
    moved_.clear();
}

}  // namespace orc
