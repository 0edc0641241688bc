// The `arcade` command: parses the options and hands them to RunArcade.
#include <iostream>

#include "app/Arcade.h"
#include "app/ArcadeOptions.h"

int main(int argc, char** argv) {
    arcade::ParsedCommandLine parsed = arcade::ParseArcadeOptions(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    return arcade::RunArcade(*parsed.options);
}
