#pragma once
// Timed routines: C++20 coroutines owned by the component that starts them and resumed by the
// world between frames (after updates, before late updates).
//
//   engine::Routine Spawner::Run() {
//       co_await engine::Wait{2.f};          // scaled seconds
//       co_await engine::NextFrame{};
//       co_await engine::WaitUntil{[this] { return ready; }};
//   }
//
// Take parameters by value: references dangle after the first suspension.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scheduler;

/// Why a suspended routine waits.
struct WaitState {
    enum class Kind { None, ScaledTime, RealTime, Frame, Until, Child } kind = Kind::None;
    double resumeAt = 0;  // game time (ScaledTime) or unscaled time (RealTime)
    uint64_t frame = 0;   // frame in which the routine suspended; it never resumes in the same frame
    std::function<bool()> until;
    uint64_t child = 0;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Scheduler* scheduler = nullptr;
        Component* owner = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    /// `co_await child()` inside a routine runs the child to its end first.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

/// Waits this many seconds of scaled game time (a time scale of 0 freezes it). Wait{0} waits one frame.
struct Wait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits this many seconds of unscaled time.
struct WaitRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first later frame on which the condition holds. A condition that captures more than
/// `this` must be awaited as a named local (`engine::WaitUntil until{...}; co_await until;`): g++ 12
/// destroys the temporaries of a co_await expression twice.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// The parent goes on in the frame its child ends: at once when the child ends without waiting,
/// else right after the child's last stretch.
struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Identifies a started routine; stopping one that has ended does nothing.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

struct FrameClock {
    double time = 0;
    double unscaledTime = 0;
    uint64_t frame = 0;
};

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs the routine at once up to its first wait.
    RoutineId start(Component* owner, std::string name, Routine routine);
    void stop(RoutineId id);
    void stopNamed(const Component* owner, std::string_view name);
    void stopAll(const Component* owner);
    bool running(RoutineId id) const;
    int countFor(const Component* owner) const;

    /// Resumes every routine whose wait is over.
    void resumeDue();

    const FrameClock& clock() const { return clock_; }

private:
    struct Record {
        uint64_t id;
        Component* owner;
        std::string name;
        Routine::Handle handle;
        bool running = false;
        bool finished = false;
    };

    bool due(const Record& r) const;
    void resume(Record& r);
    /// Resumes the routine waiting for the child that just ended, if it may go on now.
    void resumeParentOf(uint64_t childId);
    void finish(Record& r);
    Record* find(uint64_t id);
    const Record* find(uint64_t id) const;
    void compact();

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Record>> records_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // >0 while iterating, when records are only marked finished
};

}  // namespace engine
