#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The tables that come with the scene (assets/catalog.json): drink types, topping kinds and
// gameplay backgrounds, in their index order.
struct SceneData {
    struct Drink {
        std::string name, image, tag, bobaSprite, botDataAsset;
        std::string label;  // the name's id in the texts table
    };
    struct Topping {
        enum class Shape { Circle, Box, Capsule, Polygon };
        std::string name, sprite;
        Shape shape = Shape::Circle;
        std::array<float, 2> size{0.5f, 0.5f};
        float mass = 0.5f;
        bool locked = false;
    };
    struct Background {
        std::string name, sprite;
        bool locked = false;
    };

    std::vector<Drink> drinks;
    std::vector<Topping> toppings;
    std::vector<Background> backgrounds;
    // The labels' texts in every language (texts.json, next to the catalog).
    std::filesystem::path textsFile;

    // Reads the catalog; nullopt with a message when it is missing or malformed.
    static std::optional<SceneData> Load(const std::filesystem::path& file, std::string& error);
};
