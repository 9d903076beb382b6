// libFuzzer target: any text as a sandbox file, read as the run reads it, then every service's
// settings taken from it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdSandboxSettings.h"
#include "platform/services/Sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = "/tmp/teavora-fuzz-sandbox-" + std::to_string(getpid());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    auto json = teavora::platform::Sandbox::ReadFile(file, error);
    if (!json) return 0;
    using teavora::platform::Sandbox;
    // Laid over the shipped file, as a run does.
    static const nlohmann::json shipped =
        Sandbox::ReadFile(TEAVORA_ASSETS_DIR "/sandbox.json", error).value_or(nlohmann::json{});
    const Sandbox sandbox(Sandbox::Merge(shipped, *json));
    for (const char* network : {"Admob", "IronSource"}) {
        teavora::ads::AdSandboxSettings::Read(sandbox, network);
    }
    // Every other key as the simulated service that owns it reads it.
    sandbox.Get<bool>("network", "reachable", true);
    sandbox.Get<std::string>("analytics", "dependencyStatus", "");
    sandbox.Get<std::string>("remoteConfig", "fetch", "");
    sandbox.Get<std::string>("messaging", "token", "");
    sandbox.Get<std::string>("review", "outcome", "");
    sandbox.Get<std::string>("consent", "update", "");
    sandbox.Get<std::string>("consent", "form", "");
    sandbox.Get<bool>("consent", "required", false);
    sandbox.Get<std::vector<std::string>>("device", "missingActivities", {});
    for (const auto& [section, key] : {std::pair{"analytics", "checkSeconds"},
                                       {"remoteConfig", "fetchSeconds"},
                                       {"remoteConfig", "throttleSeconds"},
                                       {"messaging", "tokenSeconds"},
                                       {"review", "seconds"},
                                       {"consent", "seconds"}}) {
        sandbox.Get<double>(section, key, 0);
        sandbox.Get<int>(section, key, 0);
    }
    return 0;
}
