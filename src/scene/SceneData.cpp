#include "scene/SceneData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

SceneData::Topping::Shape ShapeNamed(const std::string& name) {
    if (name == "box") return SceneData::Topping::Shape::Box;
    if (name == "capsule") return SceneData::Topping::Shape::Capsule;
    if (name == "polygon") return SceneData::Topping::Shape::Polygon;
    return SceneData::Topping::Shape::Circle;
}

}  // namespace

std::optional<SceneData> SceneData::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;  // parsed from memory: quicker than from the stream
    text << in.rdbuf();
    // (str(), not view(): the browser build's C++ library has no view())
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    SceneData data;
    data.textsFile = file.parent_path() / "texts.json";
    try {
        for (const auto& d : j.at("drinks")) {
            data.drinks.push_back({d.at("name"), d.at("image"), d.at("tag"), d.at("bobaSprite"),
                                   d.at("botDataAsset"), d.value("label", "")});
        }
        for (const auto& t : j.at("toppings")) {
            Topping topping;
            topping.name = t.at("name");
            topping.sprite = t.at("sprite");
            topping.shape = ShapeNamed(t.value("shape", "circle"));
            topping.size = {t.at("size").at(0).get<float>(), t.at("size").at(1).get<float>()};
            topping.mass = t.value("mass", 0.5f);
            topping.locked = t.value("locked", false);
            data.toppings.push_back(topping);
        }
        for (const auto& b : j.at("backgrounds")) {
            data.backgrounds.push_back({b.at("name"), b.at("sprite"), b.value("locked", false)});
        }
    } catch (const nlohmann::json::exception& e) {
        error = file.string() + ": " + e.what();
        return std::nullopt;
    }
    if (data.drinks.empty() || data.toppings.empty() || data.backgrounds.empty()) {
        error = file.string() + ": every table needs at least one entry";
        return std::nullopt;
    }
    return data;
}
