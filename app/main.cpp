/*
 * Parses the command line and returns early for a bad argument, the help text or the version, with
 * help checked first; otherwise the headless or desktop run takes the options and supplies the
 * exit code.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/DesktopRun.h"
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
    if (!options->headless) return teavora::app::DesktopRun::Run(*options);
    return teavora::app::HeadlessRun::Run(*options);
}
