/*
 * Turns the scene's catalogue into drinks, toppings and backgrounds. Load reads the whole file
 * into memory and hands it to Parse, which tries CatalogReader first and falls back to ParseJson
 * when that yields nothing. Both routes end in EveryTableFilled, so a result has at least one
 * entry in each of the three tables. Failures detected here return nullopt with a message in error
 * that starts from the source's name or path.
 */
#include "scene/SceneData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "scene/CatalogReader.h"

namespace {

// The tables read, unless one of them is empty.
std::optional<SceneData> EveryTableFilled(SceneData data, const std::string& source,
                                          std::string& error) {
    if (data.drinks.empty() || data.toppings.empty() || data.backgrounds.empty()) {
        error = source + ": every table needs at least one entry";
        return std::nullopt;
    }
    return data;
}

}  // namespace

SceneData::Topping::Shape SceneData::ShapeNamed(std::string_view name) {
    if (name == "box") return Topping::Shape::Box;
    if (name == "capsule") return Topping::Shape::Capsule;
    if (name == "polygon") return Topping::Shape::Polygon;
    // An unknown or misspelled name is not an error: it becomes a circle.
    return Topping::Shape::Circle;
}

std::optional<SceneData> SceneData::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;  // parsed from memory: quicker than from the stream
    text << in.rdbuf();
    // (str(), not view(): the browser build's C++ library has no view())
    std::optional<SceneData> data = Parse(text.str(), file.string(), error);
    // The texts are expected beside the catalogue: data/scene.json gives data/texts.json. Only
    // Load sets this, since Parse knows its source just as a label for messages.
    if (data) data->textsFile = file.parent_path() / "texts.json";
    return data;
}

std::optional<SceneData> SceneData::Parse(std::string_view text, const std::string& source,
                                          std::string& error) {
    std::optional<SceneData> data = CatalogReader::Read(text);
    if (!data) return ParseJson(text, source, error);
    return EveryTableFilled(std::move(*data), source, error);
}

std::optional<SceneData> SceneData::ParseJson(std::string_view text, const std::string& source,
                                              std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches together with a valid non-object such as an array.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = source + " is not a JSON object";
        return std::nullopt;
    }
    SceneData data;
    // at() throws on a missing key and conversions throw on a wrong type, so one bad entry rejects
    // the whole catalogue.
    try {
        for (const auto& d : j.at("drinks")) {
            // The values fill the drink by position, so their order must follow the struct's
            // fields. Only the label may be absent.
            data.drinks.push_back({d.at("name"), d.at("image"), d.at("tag"), d.at("bobaSprite"),
                                   d.at("botDataAsset"), d.value("label", "")});
        }
        for (const auto& t : j.at("toppings")) {
            Topping topping;
            topping.name = t.at("name");
            topping.sprite = t.at("sprite");
            topping.shape = ShapeNamed(t.value("shape", "circle"));
            // Both numbers are required; a one-element array throws.
            topping.size = {t.at("size").at(0).get<float>(), t.at("size").at(1).get<float>()};
            topping.mass = t.value("mass", 0.5f);
            topping.locked = t.value("locked", false);
            data.toppings.push_back(topping);
        }
        for (const auto& b : j.at("backgrounds")) {
            data.backgrounds.push_back({b.at("name"), b.at("sprite"), b.value("locked", false)});
        }
    } catch (const nlohmann::json::exception& e) {
        error = source + ": " + e.what();
        return std::nullopt;
    }
    return EveryTableFilled(std::move(data), source, error);
}
