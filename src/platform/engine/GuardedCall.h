#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Logger.h"

namespace teavora::engine {

// Logs "<hook> on '<where>' failed: <what>" for the exception `error`.
void ReportFailedCall(Logger& log, std::string_view hook, std::string_view where,
                      const std::exception_ptr& error) noexcept;

// The one door from the engine into game code: every hook, delayed call, main-thread work,
// button listener, trigger callback and service continuation is called through it. An exception
// the call throws is logged as "<hook> on '<where>' failed: <what>" and stops there, so one
// faulty behaviour costs its own call and the frame goes on. `where` names the object (or the
// service) the call belongs to, and is read only when the call fails: hooks run many times a
// frame, and their object's name is wanted only then (a `const std::string&` stays right when
// the call renames its object). Returns false when the call threw.
template <class Where, class F>
bool GuardedCall(Logger& log, std::string_view hook, const Where& where, F&& call) noexcept {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        ReportFailedCall(log, hook, std::string_view(where), std::current_exception());
        return false;
    }
}

}  // namespace teavora::engine
