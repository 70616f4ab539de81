#pragma once
// Editor-bound events: an ordered list of calls that scene content fills and game code invokes.
// Buttons' click lists are the same type.
#include <functional>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Call = std::function<void(Args...)>;

    void addListener(Call call) { calls_.push_back(std::move(call)); }
    /// Binds a component's operation; the call is skipped once the component is destroyed.
    template <class T>
    void addListener(Handle<T> target, void (T::*op)(Args...)) {
        calls_.push_back([target, op](Args... args) {
            if (T* t = target.get()) (t->*op)(args...);
        });
    }
    void removeAllListeners() { calls_.clear(); }
    int listenerCount() const { return static_cast<int>(calls_.size()); }

    /// Calls every listener in order. Listeners added or removed meanwhile take effect next time.
    void invoke(Args... args) const {
        auto calls = calls_;
        for (auto& c : calls) c(args...);
    }

private:
    std::vector<Call> calls_;
};

}  // namespace engine
