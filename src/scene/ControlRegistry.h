#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

// The scene's controls by the names scripts tap them by: the class and field that hold them
// ("UIManager.backNormal", "UIManager.othersBack[0]") or a name the scene gives ("save",
// "noInternetOk"). Entries that come and go (list entries) are found through a resolver that
// gets the index.
class ControlRegistry {
  public:
    using Resolver = std::function<teavora::ui::Button*(int index)>;

    void Add(std::string name, teavora::ui::Button& button);
    // `pattern` holds "[]" where the index goes, e.g. "saved[].delete".
    void AddResolver(std::string pattern, Resolver resolver);
    // The control, or nullptr when there is none by that name (or it was destroyed).
    teavora::ui::Button* Find(std::string_view target) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, teavora::engine::Ref<teavora::ui::Button>, std::less<>> fixed_;
    std::map<std::string, Resolver, std::less<>> resolvers_;
};
