/*
 * Runs an Xvfb child process and holds the picture helpers of the window tests. The constructor
 * forks the program with the write end of a pipe and waits at the read end for the display number;
 * it leaves either display_ or reason_ set, and the destructor stops and reaps the child. Pictures
 * are packed at four bytes per pixel with no row padding.
 */
#include "support/Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace test {
namespace {

std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string paths = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/usr/bin:/bin" the entries start at 0 and 9, then start becomes 14, past the size of
    // 13. The <= also lets an empty last entry be tried, which means the current folder.
    while (start <= paths.size()) {
        size_t end = paths.find(':', start);
        if (end == std::string::npos) end = paths.size();
        std::filesystem::path candidate = std::filesystem::path(paths.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

}  // namespace

Xvfb::Xvfb(int width, int height) {
    const std::string program = FindProgram("Xvfb");
    if (program.empty()) {
        reason_ = "Xvfb is not installed (tools/install-deps installs the package xvfb)";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        reason_ = "no pipe for Xvfb";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        // Quiet: Xvfb's own start-up lines are of no interest to the test's output.
        if (int null = ::open("/dev/null", O_WRONLY); null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        reason_ = "Xvfb cannot be started";
        return;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The 15 seconds apply to each wait, not to the whole number. The parent has closed its own
    // write end, so a child that exits early, as after a failed exec, makes read return 0 and ends
    // the loop.
    while (::poll(&p, 1, 15000) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        reason_ = "Xvfb did not start";
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        // Keeps the destructor from signalling a process id that is already reaped and may be
        // reused.
        pid_ = -1;
        return;
    }
    display_ = ":" + number;
}

Xvfb::~Xvfb() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

bool Picture::Save(const std::filesystem::path& file) const {
    return stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

Picture ReadPicture(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    // Four channels are asked for whatever the file holds, so an RGB file gains an alpha byte;
    // channels receives the file's own count.
    stbi_uc* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) return {};
    picture.pixels.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

// Alpha is not compared. With a tolerance of 24, a red of 124 matches 100 and 125 does not.
bool Near(const std::uint8_t* pixel, int r, int g, int b, int tolerance) {
    return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
           std::abs(pixel[2] - b) <= tolerance;
}

}  // namespace test
