/*
 * Answers a dependency check after a delay and logs events to a JSON lines file and the device
 * record. LogEvent checks the event name, then each parameter, and builds one JSON entry in which
 * refused parts carry a reason. The file gets the entry in full, the record gets it without the
 * reasons. Outside the browser build the check's continuation runs on a worker thread and may log
 * from there, so one mutex spans both writes.
 */
#include "platform/services/SimulatedAnalytics.h"

#include <array>
#include <exception>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

#include "platform/services/DeviceRecord.h"
#include "platform/services/Sandbox.h"

namespace teavora::platform {

namespace {

constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxParameters = 25;
constexpr std::size_t kMaxStringValueLength = 100;
constexpr std::array<std::string_view, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters, not bytes: a UTF-8 continuation byte does not start a character.
std::size_t CharacterCount(std::string_view text) {
    // "é" is the two bytes C3 A9: C3 is counted, while A9 masked with C0 gives 80 and is passed
    // over, so the result is 1.
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

nlohmann::json ValueJson(const AnalyticsParameter::Value& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

}  // namespace

// An empty dataDir is tested first because joining it with the file name would give a relative
// path, and the file would land in the working directory.
SimulatedAnalytics::SimulatedAnalytics(engine::Scene& scene, const Sandbox& sandbox,
                                       DeviceRecord& record, const std::filesystem::path& dataDir)
    : sandbox_(sandbox),
      record_(record),
      events_(dataDir.empty() ? std::filesystem::path() : dataDir / kEventsFileName),
      scheduler_(scene, "Analytics") {}

// The first failed check decides the text. Emptiness must come first, since front() on an empty
// view is undefined. Counting bytes as characters is enough here, as a name with non-ASCII bytes
// is refused either way. The prefix test is case-sensitive: "ga_x" is refused, "GA_x" passes.
std::string SimulatedAnalytics::NameProblem(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.size() > kMaxNameLength) return "name longer than 40 characters";
    if (!IsAsciiLetter(name.front())) return "name does not start with a letter";
    for (char c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_')
            return "name has a character other than letters, digits and underscores";
    for (std::string_view prefix : kReservedPrefixes)
        if (name.starts_with(prefix)) return "name has the reserved prefix " + std::string(prefix);
    return {};
}

DependencyStatus SimulatedAnalytics::SandboxStatus() const {
    const auto name = sandbox_.Get<std::string>("analytics", "dependencyStatus", "Available");
    return ParseDependencyStatus(name).value_or(DependencyStatus::UnavailableOther);
}

void SimulatedAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    // The delay is read when the check is requested, but the status only once the delay has
    // passed, so a sandbox change in between still shows in the answer.
    const double seconds = sandbox_.Get<double>("analytics", "checkSeconds", kDefaultCheckSeconds);
    scheduler_.AfterRealtime(seconds, [this, continuation = std::move(continuation)] {
        const DependencyStatus status = SandboxStatus();
#if defined(__EMSCRIPTEN__)
        // The browser build has one thread: the continuation runs here.
        if (continuation) continuation(status);
#else
        // An exception leaving a thread's function would end the program, so it is carried back in
        // `failure` and rethrown on the main thread. The join makes it sound for the worker to use
        // these locals by reference and for `failure` to be read afterwards.
        std::exception_ptr failure;
        // The real service answers on a thread of its own; joining at once keeps the frame's
        // order fixed while the continuation still genuinely runs off the main thread.
        std::thread worker([&] {
            try {
                if (continuation) continuation(status);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        worker.join();
        if (failure) std::rethrow_exception(failure);  // logged by the scheduler's guard
#endif
    });
}

void SimulatedAnalytics::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void SimulatedAnalytics::LogEvent(std::string_view name,
                                  std::vector<AnalyticsParameter> parameters) {
    const std::string problem = NameProblem(name);
    const bool sent = problem.empty();
    nlohmann::json params = nlohmann::json::array();
    nlohmann::json discarded = nlohmann::json::array();
    // With a refused event name the parameters are not looked at: the entry is still written, with
    // "sent" false and an empty "params".
    if (sent) {
        for (const AnalyticsParameter& p : parameters) {
            std::string why = NameProblem(p.name);
            // Only kept parameters count towards the limit. Of 26 valid ones the last is
            // discarded; if one of the 26 has a bad name, the other 25 are all kept.
            if (why.empty() && params.size() >= kMaxParameters) why = "more than 25 parameters";
            if (why.empty()) {
                const auto* text = std::get_if<std::string>(&p.value);
                if (text && CharacterCount(*text) > kMaxStringValueLength)
                    why = "string value longer than 100 characters";
            }
            nlohmann::json kept = nlohmann::json::object();
            kept.emplace("name", p.name);
            if (why.empty()) {
                kept.emplace("value", ValueJson(p.value));
                params.push_back(std::move(kept));
            } else {
                kept.emplace("reason", std::move(why));
                discarded.push_back(std::move(kept));
            }
        }
    }
    nlohmann::json entry = nlohmann::json::object();
    entry.emplace("name", std::string(name));
    entry.emplace("sent", sent);
    entry.emplace("params", std::move(params));
    // The file's line is the record's entry with why it was not sent and what was left out.
    if (!sent) entry.emplace("reason", problem);
    if (!discarded.empty()) entry.emplace("discarded", std::move(discarded));

    // Taken once the entry is built, and held over the file, the record and the failure flag, so
    // events stand in the same order in both places.
    std::lock_guard lock(mutex_);
    const bool written = events_.Append(entry);
    // The reasons may go only after Append has written them. A failed write does not keep the
    // event out of the record.
    entry.erase("reason");
    entry.erase("discarded");
    record_.events.push_back(std::move(entry));
    if (!written && !writeFailureLogged_) {
        writeFailureLogged_ = true;
        scheduler_.scene().log().Error("Analytics: cannot write " + events_.lastError());
    }
}

}  // namespace teavora::platform
