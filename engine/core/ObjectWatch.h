#pragma once

#include <cstdint>
#include <vector>

namespace orc {

class GameObject;
class Transform;

// Tells a cache kept over many scene objects which of them moved, and whether any of them changed
// state, without the cache visiting every object to find out: each watched object reports to its
// watch as the change happens. Visiting thousands of objects only to learn that most stood still
// was most of what such a cache cost, since every visit is a miss in the processor's cache.
//
// Watched objects get slots 0, 1, 2 ... in the order they are watched; unwatching moves the last
// slot's object into the freed slot (as a swap with the last element and a pop does), so an owner
// that keeps its own list the same way keeps it parallel to the slots.
//
// "Moved": the object's own transform took a new pose stamp (see Transform::PoseStamp) since the
// last ClearMoved. A move of an ancestor alone is not reported: owners check ancestors' stamps.
// "State": the object's activity in the hierarchy, its tag, its parent or its destruction request
// changed; StateChanges() counts every such report.
//
// An object has at most one watch. Objects and watch may die in either order.
class ObjectWatch {
public:
    ObjectWatch() = default;
    ~ObjectWatch();
    ObjectWatch(const ObjectWatch&) = delete;
    ObjectWatch& operator=(const ObjectWatch&) = delete;

    // False (and nothing watched) when another watch already watches the object.
    bool Watch(GameObject& object);
    void Unwatch(GameObject& object);
    std::size_t WatchedCount() const { return watched_.size(); }
    // The transform of the object in `slot`.
    Transform& Watched(std::uint32_t slot) const { return *watched_[slot]; }

    // Slots of the objects that moved since the last ClearMoved, each once.
    const std::vector<std::uint32_t>& Moved() const { return moved_; }
    void ClearMoved();
    std::uint64_t StateChanges() const { return stateChanges_; }

private:
    friend class Transform;
    friend class GameObject;
    friend class World;

    void NoteMoved(Transform& transform);
    void NoteStateChanged() { ++stateChanges_; }
    // The object is going away without being unwatched first.
    void Forget(Transform& transform);

    std::vector<Transform*> watched_;
    std::vector<std::uint32_t> moved_;
    std::uint64_t stateChanges_ = 0;
};

}  // namespace orc
