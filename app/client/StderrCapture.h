#pragma once

#include <string>
#include <vector>

namespace orc::app {

// Holds back what is written to standard error (file descriptor 2, by anyone in the process) while
// it lives, so a library's own diagnostics (the audio back-end's dozen "ALSA lib ..." lines on a
// machine without a sound card) stay out of the player's terminal. Finish() puts standard error
// back and returns the held lines; the destructor does the same if Finish() was not called.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::vector<std::string> Finish();

private:
    int saved_ = -1;  // the real standard error while captured
    int held_ = -1;   // where the lines go meanwhile
};

}  // namespace orc::app
