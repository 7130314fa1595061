/*
 * Queues notices in one process-wide list until a reader takes them all.
 */
#include "game/persistence/SaveNotices.h"

namespace orc::game {
namespace {

std::vector<std::string>& Pending() {
    static std::vector<std::string> notices;
    return notices;
}

}  // namespace

void SaveNotices::Post(std::string text) {
    Pending().push_back(std::move(text));
}

std::vector<std::string> SaveNotices::TakeAll() {
    std::vector<std::string> taken;
    // The swap hands over the notices and leaves the queue empty in one step, so none is delivered
    // twice.
    taken.swap(Pending());
    return taken;
}

bool SaveNotices::Empty() {
    return Pending().empty();
}

}  // namespace orc::game
