#pragma once
#include <string_view>

namespace teavora::engine {

// Where the engine and the game write their diagnostic lines. The engine only needs the three
// levels; the platform's diagnostic log implements this and decides where the lines go.
class Logger {
  public:
    virtual ~Logger() = default;
    virtual void Info(std::string_view text) = 0;
    virtual void Warning(std::string_view text) = 0;
    virtual void Error(std::string_view text) = 0;
};

// Discards every line; for scenes built in tests that do not care about the log.
class NullLogger final : public Logger {
  public:
    void Info(std::string_view) override {}
    void Warning(std::string_view) override {}
    void Error(std::string_view) override {}
};

}  // namespace teavora::engine
