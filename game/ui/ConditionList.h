#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orc::game {

// Several yes/no answers behind one call, as a multicast condition: every condition runs, in the
// order added, and the last one's answer is the answer. No answer at all when there is none.
class ConditionList {
public:
    void Add(std::function<bool()> condition) {
        if (condition)
            conditions_.push_back(std::move(condition));
    }
    void Clear() { conditions_.clear(); }
    bool Empty() const { return conditions_.empty(); }
    std::size_t Count() const { return conditions_.size(); }

    std::optional<bool> Invoke() const {
        // A condition may add or clear conditions while it runs; this call sees the list it began with.
        const auto conditions = conditions_;
        std::optional<bool> answer;
        for (const auto& condition : conditions)
            answer = condition();
        return answer;
    }

private:
    std::vector<std::function<bool()>> conditions_;
};

}  // namespace orc::game
