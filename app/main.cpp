/*
 * Parses the command line, then prints the error or the usage text, or runs the game and passes on
 * its exit status.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"

#include <cstdio>

using namespace rb;

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "riddlebox: %s (riddlebox --help lists the options)\n", error.c_str());
        return GameApp::kBadUsage;
    }
    if (options.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    return GameApp::Run(options);
}
