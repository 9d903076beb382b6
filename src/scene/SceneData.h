#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tables that come with the scene (assets/catalog.json): drink types, topping kinds and
// gameplay backgrounds, in their index order.
struct SceneData {
    struct Drink {
        std::string name, image, tag, bobaSprite, botDataAsset;
        std::string label;  // the name's id in the texts table
        bool operator==(const Drink&) const = default;
    };
    struct Topping {
        enum class Shape { Circle, Box, Capsule, Polygon };
        std::string name, sprite;
        Shape shape = Shape::Circle;
        std::array<float, 2> size{0.5f, 0.5f};
        float mass = 0.5f;
        bool locked = false;
        bool operator==(const Topping&) const = default;
    };
    struct Background {
        std::string name, sprite;
        bool locked = false;
        bool operator==(const Background&) const = default;
    };

    std::vector<Drink> drinks;
    std::vector<Topping> toppings;
    std::vector<Background> backgrounds;
    // The labels' texts in every language (texts.json, next to the catalog).
    std::filesystem::path textsFile;

    // Reads the catalog; nullopt with a message when it is missing or malformed.
    static std::optional<SceneData> Load(const std::filesystem::path& file, std::string& error);
    // The catalog's tables in `text` (`source` names it in the message); textsFile stays empty.
    // The shipped form is read directly (CatalogReader), any other through the JSON parser.
    static std::optional<SceneData> Parse(std::string_view text, const std::string& source,
                                          std::string& error);
    // The same through the JSON parser alone, whatever the text.
    static std::optional<SceneData> ParseJson(std::string_view text, const std::string& source,
                                              std::string& error);
    // A topping's "shape": "box", "capsule", "polygon", else a circle.
    static Topping::Shape ShapeNamed(std::string_view name);

    bool operator==(const SceneData&) const = default;
};
