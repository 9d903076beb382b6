/*
 * Keeps buttons under exact names and resolvers under patterns, and tries them in that order, so
 * an exact entry wins over a pattern that would also fit. Adding a name or pattern again replaces
 * the earlier entry.
 */
#include "scene/ControlRegistry.h"

#include <charconv>

#include "platform/engine/GameObject.h"

void ControlRegistry::Add(std::string name, teavora::ui::Button& button) {
    fixed_[std::move(name)] = button.gameObject().RefTo(&button);
}

void ControlRegistry::AddResolver(std::string pattern, Resolver resolver) {
    resolvers_[std::move(pattern)] = std::move(resolver);
}

teavora::ui::Button* ControlRegistry::Find(std::string_view target) const {
    if (auto it = fixed_.find(target); it != fixed_.end()) return it->second.get();
    // "name[12].rest" -> pattern "name[].rest" with index 12
    const auto open = target.find('[');
    const auto close = target.find(']', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) return nullptr;
    int index = -1;
    const auto digits = target.substr(open + 1, close - open - 1);
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The brackets must hold one whole non-negative int: "[]", "[1x]" and "[-1]" all end here.
    if (ec != std::errc() || ptr != digits.data() + digits.size() || index < 0) return nullptr;
    // "saved[3].delete" becomes "saved[" plus "].delete", so the key is "saved[].delete" and its
    // resolver gets 3.
    std::string pattern(target.substr(0, open + 1));
    pattern += target.substr(close);
    if (auto it = resolvers_.find(pattern); it != resolvers_.end()) return it->second(index);
    return nullptr;
}

std::vector<std::string> ControlRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, ref] : fixed_) {
        if (ref) out.push_back(name);
    }
    for (const auto& [pattern, resolver] : resolvers_) out.push_back(pattern);
    return out;
}
