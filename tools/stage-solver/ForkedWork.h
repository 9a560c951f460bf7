#pragma once
// Work run in a forked copy of this process, its text sent back through a pipe. The copy dies with
// its parent, and leaves without destructors or exit handlers: it only reports.
#include <sys/types.h>

#include <functional>
#include <string>

namespace solver {

struct ForkedWork {
    pid_t pid = -1;
    int fd = -1;
};

// The copy started; pid -1 when it could not be made.
ForkedWork StartForked(const std::function<std::string()>& work);
// The copy's text once it has ended; empty when it could not be made or died.
std::string FinishForked(const ForkedWork& forked);

}  // namespace solver
