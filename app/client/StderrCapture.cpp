/*
 * Points descriptor 2 at a temporary file and later reads that file back as lines. A saved_ of -1
 * means nothing is being captured, which makes a second Finish return an empty list.
 */
#include "app/client/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace orc::app {

StderrCapture::StderrCapture() {
    char pattern[] = "/tmp/orcwatch-stderr-XXXXXX";
    held_ = mkstemp(pattern);
    if (held_ < 0) {
        return;  // nothing to hold the lines in: they go to the terminal as before
    }
    // The file lives on through held_ without a name and vanishes when that closes.
    unlink(pattern);
    // Text buffered before the capture still belongs to the terminal.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            close(saved_);
        close(held_);
        saved_ = held_ = -1;
    }
}

StderrCapture::~StderrCapture() {
    Finish();
}

std::vector<std::string> StderrCapture::Finish() {
    std::vector<std::string> lines;
    if (saved_ < 0) {
        return lines;
    }
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    // Reads from offset 0 whatever the file position the writes left behind.
    for (off_t offset = 0; (n = pread(held_, buffer, sizeof buffer, offset)) > 0; offset += n) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(held_);
    held_ = -1;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace orc::app
