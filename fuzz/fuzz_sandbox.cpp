// libFuzzer target: any text as a sandbox file, read as the run reads it, then every service's
// settings taken from it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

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
    const teavora::platform::Sandbox sandbox(*json);
    for (const char* network : {"Admob", "IronSource"}) {
        teavora::ads::AdSandboxSettings::Read(sandbox, network);
    }
    sandbox.Get<double>("remoteConfig", "throttleSeconds", 0);
    sandbox.Get<std::string>("remoteConfig", "fetch", "");
    sandbox.Get<bool>("network", "reachable", true);
    return 0;
}
