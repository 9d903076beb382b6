// The part of SettingsStore both builds share (the desktop's SQLite store and the page's
// localStorage one): the typed reads and writes over Get and Write, the state dump's object,
// and the name a bad file is moved aside to.
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/store/SettingsStore.h"

namespace teavora::platform {
namespace {

constexpr const char* kCorruptTag = ".corrupt-";
constexpr const char* kCorruptTimeFormat = "%Y%m%d-%H%M%S";
constexpr std::size_t kTimeTextSize = 32;

}  // namespace

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const std::optional<Value> value = Get(key);
    const int* v = value ? std::get_if<int>(&*value) : nullptr;
    return v ? *v : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<Value> value = Get(key);
    std::string* v = value ? std::get_if<std::string>(&*value) : nullptr;
    return v ? std::move(*v) : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Write(key, Value{value});
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value{std::string(value)});
}

nlohmann::json SettingsStore::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (Entry& entry : All()) {
        std::visit([&](auto& v) { out[entry.key] = std::move(v); }, entry.value);
    }
    return out;
}

std::filesystem::path SettingsStore::CorruptName(const std::filesystem::path& file,
                                                 std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[kTimeTextSize] = {};
    std::strftime(stamp, sizeof stamp, kCorruptTimeFormat, &local);

    std::string base = file.string() + kCorruptTag + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int counter = 1;
         std::filesystem::exists(candidate, ec) || std::filesystem::is_symlink(candidate, ec);
         ++counter) {
        candidate = base + "-" + std::to_string(counter);
    }
    return candidate;
}

}  // namespace teavora::platform
