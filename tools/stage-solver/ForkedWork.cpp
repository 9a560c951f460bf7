#include "ForkedWork.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/SaveQueue.h"

namespace solver {

namespace {

bool WriteAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies whose reports came in while the kernel was still taking their memory apart: reaped when
// they have gone, so that the next copy need not wait for that.
std::vector<pid_t>& Leaving() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapLeft() {
    std::erase_if(Leaving(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
constexpr int kCollapse = 25;  // MADV_COLLAPSE, not named by every C library's headers yet

}  // namespace

void GatherMemoryIntoHugePages() {
    std::ifstream smaps("/proc/self/smaps");
    std::vector<unsigned char> resident(kHugePage / static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE)));
    unsigned long start = 0, end = 0;
    bool candidate = false;
    // Each mapping's "start-end perms offset device inode path" line, then its figures: private
    // anonymous memory, the heap among it.
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0, offset = 0, inode = 0, anonymousKB = 0;
        char perms[5] = {}, device[16] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s %lx %15s %lu", &from, &to, perms, &offset, device,
                        &inode) == 6) {
            start = from;
            end = to;
            candidate =
                inode == 0 && std::strcmp(perms, "rw-p") == 0 && line.find("[stack]") == std::string::npos;
            continue;
        }
        if (!candidate || std::sscanf(line.c_str(), "Anonymous: %lu kB", &anonymousKB) != 1) continue;
        candidate = false;
        // A mapping mostly reserved and not in use (a sanitizer's shadow memory) is not looked through.
        if (anonymousKB * 1024 * 2 < end - start) continue;
        for (uintptr_t span = (start + kHugePage - 1) & ~(kHugePage - 1); span + kHugePage <= end;
             span += kHugePage) {
            void* at = reinterpret_cast<void*>(span);
            if (::mincore(at, kHugePage, resident.data()) != 0) continue;
            const auto used =
                std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; });
            // Already one huge page, or gathered now; refused where the system cannot.
            if (used * 2 >= static_cast<std::ptrdiff_t>(resident.size()))
                (void)::madvise(at, kHugePage, kCollapse);
        }
    }
}

CorePool::CorePool(int cores) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    readEnd = fds[0];
    writeEnd = fds[1];
    // Taken without waiting; Take waits with poll.
    ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) | O_NONBLOCK);
    const std::string tokens(static_cast<size_t>(cores > 0 ? cores : 1), 'c');
    WriteAll(writeEnd, tokens.data(), tokens.size());
}

CorePool::~CorePool() {
    if (readEnd >= 0) ::close(readEnd);
    if (writeEnd >= 0) ::close(writeEnd);
}

bool CorePool::Take() const {
    for (;;) {
        if (readEnd < 0) return false;
        if (TryTake()) return true;
        pollfd wait{readEnd, POLLIN, 0};
        if (::poll(&wait, 1, -1) < 0 && errno != EINTR) return false;
        if (wait.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
    }
}

bool CorePool::TryTake() const {
    if (readEnd < 0) return false;
    char token;
    for (;;) {
        const ssize_t n = ::read(readEnd, &token, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

void CorePool::Give() const {
    const char token = 'c';
    if (writeEnd >= 0) WriteAll(writeEnd, &token, 1);
}

ForkedWork StartForked(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        // The text's length first: a copy that dies half way through its text sent less than it said.
        const std::string text = work();
        // The copy's saves on disk before its text tells the parent it is done (_exit runs no exit
        // handlers).
        engine::SaveQueue::Flush();
        const uint64_t size = text.size();
        const bool sent = WriteAll(fds[1], reinterpret_cast<const char*>(&size), sizeof size) &&
                          WriteAll(fds[1], text.data(), text.size());
        ::close(fds[1]);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

std::string FinishForked(const ForkedWork& forked) {
    ReapLeft();
    if (forked.pid < 0) return {};
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(forked.fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
    ::close(forked.fd);
    // The pipe closes before the copy's memory is given back; that is left to the kernel.
    if (::waitpid(forked.pid, nullptr, WNOHANG) == 0) Leaving().push_back(forked.pid);
    uint64_t size = 0;
    if (bytes.size() < sizeof size) return {};
    std::memcpy(&size, bytes.data(), sizeof size);
    if (bytes.size() - sizeof size != size) return {};
    return bytes.substr(sizeof size);
}

size_t AwaitAny(std::span<const ForkedWork> works) {
    if (works.empty()) return 0;
    std::vector<pollfd> waits;
    for (size_t i = 0; i < works.size(); ++i) {
        if (works[i].pid < 0 || works[i].fd < 0) return i;
        waits.push_back({works[i].fd, POLLIN, 0});
    }
    for (;;) {
        // Readable: the copy has begun its text (the rest follows at once) or closed its end.
        if (::poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return 0;  // read whole, in order, by the caller
        }
        for (size_t i = 0; i < waits.size(); ++i)
            if (waits[i].revents != 0) return i;
    }
}

}  // namespace solver
