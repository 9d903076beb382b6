#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"

int main(int argc, char** argv) {
    using teavora::app::CommandLine;
    std::string error;
    auto options = CommandLine::Parse(argc, argv, error);
    if (!options) {
        std::cerr << error << "\n";
        return CommandLine::kBadArgument;
    }
    if (options->help) {
        std::cout << CommandLine::HelpText();
        return 0;
    }
    if (options->version) {
        std::cout << CommandLine::VersionText() << "\n";
        return 0;
    }
    if (!options->headless) {
        // Until the window exists the game plays its demo scenario headless.
        std::cout
            << "teavora: the desktop window is not available yet; playing the demo headless\n";
        options->headless = true;
        options->script = std::filesystem::path(TEAVORA_ASSETS_DIR) / "demo.scenario";
        options->seconds = 0;
    }
    return teavora::app::HeadlessRun::Run(*options);
}
