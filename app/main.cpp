/*
 * Picks one of several runs from the command line and turns its outcome into the exit status. The
 * balance commands are tried first, then the save commands, then the ordinary options, and the
 * first match takes over the whole run. An ordinary run plays in a window where the client is
 * built in and opens, and otherwise falls through to the headless session. A command line that
 * cannot be parsed ends with 2, a session that cannot start with 1.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/SaveTransfer.h"
#include "app/headless/Session.h"
#include "app/headless/balance/BalanceLab.h"
#ifdef ORC_HAS_CLIENT
#include "app/client/Client.h"
#endif

namespace {

int RunHeadlessSession(const orc::app::Options& options) {
    using namespace orc::app;
    std::string error;
    auto session = Session::Start(options, error);
    if (!session) {
        std::fprintf(stderr, "orcwatch: %s\n", error.c_str());
        return 1;
    }
    const int code = RunHeadless(*session, [](const std::string& line) {
        std::puts(line.c_str());
        // Flushed line by line, since stdout into a pipe or file is block-buffered and would hold
        // lines back.
        std::fflush(stdout);
    });
    std::string saveFailure;
    if (!session->Close(&saveFailure)) {
        // A run that looks fine but kept nothing must not pass for a good one.
        std::fprintf(stderr,
                     "orcwatch: the last save failed (%s); progress since the last good save is lost\n",
                     saveFailure.empty() ? "see the log" : saveFailure.c_str());
        // A failing code from the run itself wins; only 0 is replaced, so 3 stays 3 and 0 becomes
        // 1.
        return code != 0 ? code : 1;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orc::app;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "balance")
        return RunBalanceCommand({args.begin() + 1, args.end()}, stdout, stderr);
    if (!args.empty() && args.front() == "balance-run")
        return RunBalanceChild({args.begin() + 1, args.end()});
    std::string saveCommandError;
    if (const auto saveCommand = ParseSaveCommand(args, saveCommandError))
        return RunSaveCommand(*saveCommand, stdout, stderr);
    // No command with an empty error means the arguments were not a save command, so ordinary
    // parsing goes on.
    if (!saveCommandError.empty()) {
        std::fprintf(stderr, "orcwatch: %s\nTry 'orcwatch --help'.\n", saveCommandError.c_str());
        return 2;
    }
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "orcwatch: %s\nTry 'orcwatch --help'.\n", parsed.error.c_str());
        return 2;
    }
    // A copy, because the headless fallback may fill in `seconds` from `frames`: 90 frames become
    // 1.5 s.
    Options options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Orcwatch %s\n", ORC_VERSION);
        return 0;
    }
    InstallTerminationHandlers();
#ifdef ORC_HAS_CLIENT
    if (!options.headless) {
        std::string why;
        auto client = Client::Open(options, why);
        if (client) {
            std::string error;
            // Started only once the window is open, so the headless fallback never finds a session
            // already running.
            auto session = Session::Start(options, error);
            if (!session) {
                std::fprintf(stderr, "orcwatch: %s\n", error.c_str());
                return 1;
            }
            client->Attach(*session);
            const int code = client->Run();
            // The client is attached to the session but declared before it, so leaving the scope
            // would destroy the session first; the reset makes the client go while its session
            // still lives.
            client.reset();
            return code;
        }
        // Said plainly: a headless game on the real save keeps going, at real time, until stopped.
        const bool untilStopped = !options.seconds && !options.frames;
        std::fprintf(stderr, "orcwatch: %s; running headless%s\n", why.c_str(),
                     untilStopped ? " at real time until stopped (Ctrl+C saves and quits)" : "");
        if (options.screenshot) {
            std::fprintf(stderr, "orcwatch: --screenshot needs a window; no picture was taken\n");
            return 1;
        }
        // A --frames run stops after as much game time headless as it would have shown.
        if (options.frames && !options.seconds)
            options.seconds = *options.frames / 60.0;
    }
#endif
    return RunHeadlessSession(options);
}
