/*
 * Turns the sandbox's ads section into the settings of one simulated network. Each format's values
 * are looked up, converted and stored under that format, with built-in defaults filling the gaps.
 * Nothing here reports bad input: an unusable value mostly acts like a missing one, with revenue
 * and adapter states as the exceptions.
 */
#include "platform/ads/AdSandboxSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/services/Sandbox.h"

namespace teavora::ads {
namespace {

using nlohmann::json;

// `key` on the format's object, else on the network's, else nullptr.
const json* Lookup(const json& network, const json* format, const char* key) {
    // The first key found wins even if its value is unusable: the caller then takes its default,
    // not the network's value.
    if (format) {
        if (auto it = format->find(key); it != format->end()) return &*it;
    }
    if (auto it = network.find(key); it != network.end()) return &*it;
    return nullptr;
}

const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

template <class T>
T ReadAs(const json* value, T fallback) {
    if (!value) return fallback;
    return platform::Sandbox::As<T>(*value).value_or(fallback);
}

double ReadSeconds(const json* value, double fallback) {
    if (!value || !value->is_number()) return fallback;
    // A negative time counts as 0.
    return std::max(0.0, value->get<double>());
}

AdValue ReadPaid(const json* value, AdValue fallback) {
    if (!value || !value->is_object()) return fallback;
    AdValue paid = fallback;
    // Fields are read one by one, so {"micros": 5} keeps the fallback's currency and precision.
    // That fallback is the built-in default, not the network's own "paid" object.
    paid.valueMicros = ReadAs<std::int64_t>(Member(*value, "micros"), fallback.valueMicros);
    paid.currencyCode = ReadAs<std::string>(Member(*value, "currency"), fallback.currencyCode);
    const int precision =
        ReadAs<int>(Member(*value, "precision"), static_cast<int>(fallback.precision));
    // Checked before the cast, so a number outside the enum's ends keeps the fallback precision.
    if (precision >= static_cast<int>(AdValue::Precision::Unknown) &&
        precision <= static_cast<int>(AdValue::Precision::Precise)) {
        paid.precision = static_cast<AdValue::Precision>(precision);
    }
    return paid;
}

}  // namespace

const AdSandboxSettings::Format& AdSandboxSettings::format(AdFormat f) const {
    // Static, so the reference returned for a format without an entry stays valid after the call.
    static const Format kDefault;
    auto it = formats.find(f);
    return it == formats.end() ? kDefault : it->second;
}

AdSandboxSettings AdSandboxSettings::Read(const platform::Sandbox& sandbox,
                                          std::string_view networkName) {
    AdSandboxSettings settings;
    const json& ads = sandbox.Section("ads");
    static const json kEmpty = json::object();
    auto found = ads.find(networkName);
    // A missing or non-object network reads as an empty object, so the lookups below all end in
    // defaults.
    const json& network = (found != ads.end() && found->is_object()) ? *found : kEmpty;

    settings.initSeconds =
        ReadSeconds(Lookup(network, nullptr, "initSeconds"), kDefaultInitSeconds);
    if (auto it = network.find("adapters"); it != network.end() && it->is_object()) {
        // A given object replaces the default adapter entry instead of adding to it, so {} leaves
        // none. A state that cannot be read as an int becomes 0.
        settings.adapters.clear();
        for (const auto& [name, state] : it->items()) {
            settings.adapters[name] = platform::Sandbox::As<int>(state).value_or(0);
        }
    }
    // Each format gets an entry even without an object of its own, since network-wide keys apply
    // to it too.
    for (AdFormat f : kAllAdFormats) {
        auto own = network.find(AdFormatName(f));
        const json* format = (own != network.end() && own->is_object()) ? &*own : nullptr;
        Format out;
        out.fill = ReadAs<bool>(Lookup(network, format, "fill"), out.fill);
        out.loadSeconds = ReadSeconds(Lookup(network, format, "loadSeconds"), out.loadSeconds);
        out.showFails = ReadAs<bool>(Lookup(network, format, "showFails"), out.showFails);
        out.paid = ReadPaid(Lookup(network, format, "paid"), out.paid);
        // Assigned without a fallback: a value that is present but not a number clears the
        // revenue, while a missing key keeps the default.
        if (const json* revenue = Lookup(network, format, "revenue")) {
            out.revenue = platform::Sandbox::As<double>(*revenue);
        }
        settings.formats[f] = out;
    }
    return settings;
}

}  // namespace teavora::ads
