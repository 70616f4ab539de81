/*
 * Runs coroutines as records that the scheduler owns from start() until they end or are stopped. A
 * co_await stores a wait in the routine's promise and suspends; resumeDue(), called once per
 * frame, tests those waits with due() and resumes the routines that are ready. A child routine
 * gets its own record, and its end hands control back to the waiting parent. Since a running
 * routine can start or stop others, a depth_ above zero holds back compact(), so record references
 * and loop indexes stay valid.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/world.h"

namespace engine {

namespace {
// Guards against float round-off in accumulated frame times (0.2 s after ten 0.02 s frames).
constexpr double kTimeEpsilon = 1e-6;

// Replaces the whole wait, so a condition or child id left from an earlier one is dropped; callers
// set theirs afterwards.
void suspendFor(Routine::Handle h, WaitState::Kind kind, double resumeAt) {
    auto& p = h.promise();
    p.wait = {};
    p.wait.kind = kind;
    p.wait.resumeAt = resumeAt;
    p.wait.frame = p.scheduler->clock().frame;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    // Exceptions do not cross components: report it and end this routine only.
    std::string what = "unknown exception";
    try {
        // Valid because the coroutine calls this from its catch handler; rethrowing is how the
        // exception's type is recovered.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (owner) {
        owner->world().log().error("routine of '" + owner->object().name() + "' ended by exception: " + what);
    } else {
        std::fprintf(stderr, "[error] routine ended by exception: %s\n", what.c_str());
    }
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

void Wait::await_suspend(Routine::Handle h) const {
    suspendFor(h, WaitState::Kind::ScaledTime, h.promise().scheduler->clock().time + seconds);
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    suspendFor(h, WaitState::Kind::RealTime, h.promise().scheduler->clock().unscaledTime + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { suspendFor(h, WaitState::Kind::Frame, 0); }

void WaitUntil::await_suspend(Routine::Handle h) {
    suspendFor(h, WaitState::Kind::Until, 0);
    h.promise().wait.until = std::move(condition);
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    Scheduler* s = p.scheduler;
    // Set before start(), because the child runs at once inside it. A child that ends there finds
    // no waiting parent, as wait.child is still 0 and ids begin at 1; returning false then
    // continues the parent without suspending.
    suspendFor(h, WaitState::Kind::Child, 0);
    uint64_t id = s->start(p.owner, "", std::move(child)).value;
    p.wait.child = id;
    return s->running(RoutineId{id});  // a child that ended at once: go straight on
}

Scheduler::~Scheduler() {
    for (auto& r : records_)
        if (r->handle) r->handle.destroy();
}

RoutineId Scheduler::start(Component* owner, std::string name, Routine routine) {
    if (!routine) return {};
    auto rec = std::make_unique<Record>();
    rec->id = nextId_++;
    rec->owner = owner;
    rec->name = std::move(name);
    rec->handle = routine.release();
    rec->handle.promise().scheduler = this;
    rec->handle.promise().owner = owner;
    Record& r = *rec;
    records_.push_back(std::move(rec));
    // Copied now, because resume() may end the routine and free its record.
    RoutineId id{r.id};
    resume(r);
    return id;
}

void Scheduler::resume(Record& r) {
    r.running = true;
    ++depth_;
    if (r.owner) {
        World::RunningScope running(r.owner->world(), r.owner);
        r.handle.resume();
    } else {
        r.handle.resume();
    }
    --depth_;
    r.running = false;
    if (r.handle.done() || r.finished) {
        // False for a routine stopped while it was running; its parent then waits for resumeDue()
        // instead of going on here.
        const bool ended = r.handle.done();
        const uint64_t id = r.id;
        finish(r);  // may free r
        if (ended) resumeParentOf(id);
    }
}

void Scheduler::resumeParentOf(uint64_t id) {
    ++depth_;  // keeps records in place while the parent runs
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.finished || r.running || !r.handle) continue;
        const WaitState& w = r.handle.promise().wait;
        if (w.kind == WaitState::Kind::Child && w.child == id) {
            // If this ends the parent too, resume() calls back here for the grandparent, so a
            // chain of waits unwinds in one frame.
            resume(r);
            break;
        }
    }
    --depth_;
    if (depth_ == 0) compact();
}

void Scheduler::finish(Record& r) {
    r.finished = true;
    if (r.running) return;  // destroyed once it suspends
    if (r.handle) {
        // Emptied before destroy(), since destructors in the coroutine frame may call back into
        // the scheduler; compact() drops only records without a handle.
        auto h = std::exchange(r.handle, {});
        h.destroy();
    }
    if (depth_ == 0) compact();
}

void Scheduler::compact() {
    std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->finished && !r->handle; });
}

Scheduler::Record* Scheduler::find(uint64_t id) {
    for (auto& r : records_)
        if (r->id == id) return r.get();
    return nullptr;
}

const Scheduler::Record* Scheduler::find(uint64_t id) const {
    for (auto& r : records_)
        if (r->id == id) return r.get();
    return nullptr;
}

void Scheduler::stop(RoutineId id) {
    if (Record* r = find(id.value); r && !r->finished) finish(*r);
}

void Scheduler::stopNamed(const Component* owner, std::string_view name) {
    // Without this, finish() could compact inside the loop, and the record moving into slot i
    // would be skipped.
    ++depth_;
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (!r.finished && r.owner == owner && r.name == name) finish(r);
    }
    --depth_;
    if (depth_ == 0) compact();
}

void Scheduler::stopAll(const Component* owner) {
    ++depth_;
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (!r.finished && r.owner == owner) finish(r);
    }
    --depth_;
    if (depth_ == 0) compact();
}

bool Scheduler::running(RoutineId id) const {
    const Record* r = find(id.value);
    return r && !r->finished;
}

int Scheduler::countFor(const Component* owner) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [owner](const auto& r) {
        return !r->finished && r->owner == owner;
    }));
}

bool Scheduler::due(const Record& r) const {
    if (r.finished || r.running) return false;
    const WaitState& w = r.handle.promise().wait;
    // A wait made in frame 10 is first tested in frame 11, which is why Wait{0} still lasts one
    // frame.
    if (w.frame >= clock_.frame) return false;
    switch (w.kind) {
        case WaitState::Kind::None:
        case WaitState::Kind::Frame:
            return true;
        case WaitState::Kind::ScaledTime:
            return clock_.time + kTimeEpsilon >= w.resumeAt;
        case WaitState::Kind::RealTime:
            return clock_.unscaledTime + kTimeEpsilon >= w.resumeAt;
        case WaitState::Kind::Until:
            // An empty condition counts as met; calling it would throw std::bad_function_call.
            return !w.until || w.until();
        case WaitState::Kind::Child:
            // Catches a child that was stopped, since only one that runs to its end resumes its
            // parent directly.
            return !running(RoutineId{w.child});
    }
    return false;
}

void Scheduler::resumeDue() {
    ++depth_;
    // Routines started while resuming wait at least until the next frame, so the size may grow safely.
    for (size_t i = 0; i < records_.size(); ++i) {
        // Records are heap-allocated, so this reference survives records_ growing while the
        // routine starts others.
        Record& r = *records_[i];
        if (due(r)) resume(r);
    }
    --depth_;
    if (depth_ == 0) compact();
}

}  // namespace engine
