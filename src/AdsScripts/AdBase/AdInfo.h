#pragma once
#include <string>
#include <utility>

#include "AdsScripts/AdBase/AdNetwork.h"

namespace Brisko::Scripts {

// Which network and ad unit an ad came from.
struct AdInfo {
    AdNetwork adNetwork = AdNetwork::None;
    std::string id;

    AdInfo() = default;
    AdInfo(AdNetwork network, std::string unitId) : adNetwork(network), id(std::move(unitId)) {}
};

// An ad that failed, with the network's message and code.
struct AdErrorInfo : AdInfo {
    std::string errorMessage;
    int errorCode = 0;

    AdErrorInfo() = default;
    AdErrorInfo(AdNetwork network, std::string unitId, std::string message, int code)
        : AdInfo(network, std::move(unitId)), errorMessage(std::move(message)), errorCode(code) {}
};

}  // namespace Brisko::Scripts
