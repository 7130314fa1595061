// Must not compile: a subscription whose handle is dropped can never be ended, and its listener
// is called after its death. The build of this file is expected to fail on exactly that.
#include "game/core/EventStream.h"

namespace orc::game {

struct Listener {
    void Refresh() {}
};

void Subscribe(Listener& listener) {
    EventStream::AddListener(Enums::EventTypes::CardAdded, &listener, &Listener::Refresh);
}

}  // namespace orc::game
