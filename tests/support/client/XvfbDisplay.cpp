/*
 * Runs one Xvfb process for the test program and points the environment at it. The first Ensure
 * call starts the server and waits for its display number; later calls return the remembered
 * outcome, so a failed start is not repeated. SDL reads these variables when its video and audio
 * start, so Ensure has to come before that. The static Server object owns the process and stops it
 * at normal program exit.
 */
#include "tests/support/client/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace orc::app::testing {
namespace {

struct Server {
    pid_t pid = -1;
    std::string display;
    std::string error;
    bool tried = false;

    ~Server() {
        // The check matters because kill with pid -1 would signal every process this user may
        // signal. The wait afterwards reaps the child.
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
};

Server& TheServer() {
    static Server server;
    return server;
}

std::string FindXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
        if (std::filesystem::exists(p))
            return p.string();
    }
    return {};
}

void Start(Server& s) {
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        s.error = "Xvfb is not installed (scripts/deps.sh test installs it)";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        s.error = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    // Xvfb writes the display number it chose to this pipe once it accepts connections.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child drops only the read end. It inherits the write end under the same number, which is
    // what -displayfd is given below.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {xvfb,           "-displayfd", fd,    "-screen", "0",
                                     "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
    // These pointers refer to the strings in `args`, so `args` must stay unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&s.pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, read returns 0 once Xvfb has gone, instead of waiting on a
    // pipe held open here.
    close(fds[1]);
    // posix_spawn returns its error code rather than setting errno, hence strerror(rc).
    if (rc != 0) {
        close(fds[0]);
        s.pid = -1;
        s.error = std::string("Xvfb cannot be started: ") + std::strerror(rc);
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Only rounds without data add to `waited`, so a silent server is given up after 100 polls of
    // 100 ms, about ten seconds.
    for (int waited = 0; waited < 10000;) {
        if (poll(&p, 1, 100) > 0) {
            char buffer[16];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            // The number may arrive in pieces; the newline marks its end.
            number.append(buffer, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos)
                break;
        } else {
            waited += 100;
        }
        int status = 0;
        if (waitpid(s.pid, &status, WNOHANG) == s.pid) {
            // The child is already reaped here, so its pid is forgotten; the destructor must not
            // signal a number the system may reuse.
            s.pid = -1;
            break;
        }
    }
    close(fds[0]);
    // "99\n" is trimmed to "99", which gives the display ":99".
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    if (number.empty()) {
        s.error = "Xvfb did not report a display";
        return;
    }
    s.display = ":" + number;
    setenv("DISPLAY", s.display.c_str(), 1);
    // Without a Wayland display or a forced driver in the environment, SDL is left to find the X
    // display set above.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // No sound card in CI; the tests run muted anyway.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace

bool XvfbDisplay::Ensure(std::string& why) {
    Server& s = TheServer();
    if (!s.tried) {
        // Set before the attempt, so a failure counts as tried too.
        s.tried = true;
        Start(s);
    }
    why = s.error;
    return s.error.empty();
}

}  // namespace orc::app::testing
