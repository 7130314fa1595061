#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/Session.h"

int main(int argc, char** argv) {
    using namespace orc::app;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "orcwatch: %s\nTry 'orcwatch --help'.\n", parsed.error.c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Orcwatch %s\n", ORC_VERSION);
        return 0;
    }
    InstallTerminationHandlers();
    std::string error;
    auto session = Session::Start(options, error);
    if (!session) {
        std::fprintf(stderr, "orcwatch: %s\n", error.c_str());
        return 1;
    }
    return RunHeadless(*session, [](const std::string& line) {
        std::puts(line.c_str());
        std::fflush(stdout);
    });
}
