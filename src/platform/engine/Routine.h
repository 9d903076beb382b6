#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace teavora::engine {

// What a suspended routine waits for. Each kind resumes in one phase of the frame (see Scene.h).
struct Wait {
    enum class Kind { None, Seconds, RealtimeSeconds, NextFrame, EndOfFrame, FixedStep, Until };
    Kind kind = Kind::None;
    double until = 0;            // Seconds / RealtimeSeconds: the clock value to reach
    std::int64_t frame = 0;      // the frame in which the wait began
    std::int64_t fixedStep = 0;  // FixedStep: the fixed-step count when the wait began
    std::function<bool()> condition;
};

class Scene;

// A timed routine: a C++20 coroutine written as `Routine Fill() { ...; co_await NextFrame{}; }`.
// It does not run by itself: hand it to Behaviour::StartCoroutine, which runs it at once up to its
// first wait and from then on lets the scene resume it. A Routine object is move-only and owns its
// frame until it is started.
class Routine {
  public:
    struct promise_type {
        Wait wait;
        Scene* scene = nullptr;  // set when started; the waits read the scene's clocks through it
        std::string error;       // what escaped the routine, for the scene to log

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Errors never escape into the frame loop: the scene logs them and ends the routine.
        void unhandled_exception() noexcept {
            try {
                throw;
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
                error = "unknown exception";
            }
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Gives up ownership of the frame (the scene's scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// The handle StartCoroutine returns; pass it to StopCoroutine. Empty when nothing is running.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Coroutine, Coroutine) = default;
};

namespace detail {
double ScaledTime(Scene& scene);
double RealTime(Scene& scene);
std::int64_t FrameCount(Scene& scene);
std::int64_t FixedStepCount(Scene& scene);

// Shared await plumbing: every wait suspends and records itself on the promise.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}

  protected:
    // Records what the routine now waits for, stamped with the frame in which the wait began.
    static void Begin(Routine::Handle h, Wait::Kind kind, double until = 0,
                      std::int64_t fixedStep = 0, std::function<bool()> condition = {}) {
        auto& p = h.promise();
        p.wait = {kind, until, FrameCount(*p.scene), fixedStep, std::move(condition)};
    }
    static Scene& SceneOf(Routine::Handle h) { return *h.promise().scene; }
};
}  // namespace detail

// Resume once `seconds` of scaled time have passed (at the earliest in the next frame).
struct WaitForSeconds : detail::WaitAwaiter {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const {
        Begin(h, Wait::Kind::Seconds, detail::ScaledTime(SceneOf(h)) + seconds);
    }
};

// Resume once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitAwaiter {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const {
        Begin(h, Wait::Kind::RealtimeSeconds, detail::RealTime(SceneOf(h)) + seconds);
    }
};

// Resume in the next frame, after the behaviours' Update.
struct NextFrame : detail::WaitAwaiter {
    void await_suspend(Routine::Handle h) const { Begin(h, Wait::Kind::NextFrame); }
};

// Resume at the end of this frame (after rendering); from the end-of-frame phase itself, the next.
struct WaitForEndOfFrame : detail::WaitAwaiter {
    void await_suspend(Routine::Handle h) const { Begin(h, Wait::Kind::EndOfFrame); }
};

// Resume right after the next physics step.
struct WaitForFixedUpdate : detail::WaitAwaiter {
    void await_suspend(Routine::Handle h) const {
        Begin(h, Wait::Kind::FixedStep, 0, detail::FixedStepCount(SceneOf(h)));
    }
};

// Resume in the first later frame whose check (after Update) finds the condition true.
//
// The condition is a named std::function that lives until the wait begins; the routine keeps its
// own copy from then on:
//     const std::function<bool()> ready = [op] { return op->isDone(); };
//     co_await WaitUntil(ready);
// A condition written inline is refused at compile time: GCC 12 destroys the temporaries of a
// co_await operand twice, so an inline lambda's captures (a shared_ptr, say) would be released
// twice. Keeping this awaiter trivially destructible keeps it clear of that fault too.
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(const std::function<bool()>& c) : condition(&c) {}
    WaitUntil(std::function<bool()>&&) = delete;
    const std::function<bool()>* condition;
    void await_suspend(Routine::Handle h) const { Begin(h, Wait::Kind::Until, 0, 0, *condition); }
};

}  // namespace teavora::engine
