#pragma once
// Platform events with subscribe and unsubscribe, as an SDK offers them: each subscription returns a
// token that ends it.
#include <functional>
#include <utility>
#include <vector>

namespace engine::ads {

template <class... Args>
class Signal {
public:
    using Call = std::function<void(Args...)>;

    int subscribe(Call call) {
        calls_.emplace_back(++lastToken_, std::move(call));
        return lastToken_;
    }
    void unsubscribe(int token) {
        std::erase_if(calls_, [token](const auto& c) { return c.first == token; });
    }
    int subscriberCount() const { return static_cast<int>(calls_.size()); }

    /// Calls every subscriber in order; subscriptions changed meanwhile take effect next time.
    void emit(Args... args) const {
        auto calls = calls_;
        for (auto& [token, call] : calls) call(args...);
    }

private:
    std::vector<std::pair<int, Call>> calls_;
    int lastToken_ = 0;
};

}  // namespace engine::ads
