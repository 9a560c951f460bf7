#pragma once
// Work run in a forked copy of this process, its text sent back through a pipe. The copy dies with
// its parent, and leaves without destructors or exit handlers: it only reports.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace solver {

struct ForkedWork {
    pid_t pid = -1;
    int fd = -1;
};

// Cores shared by the processes of one run, a byte in a pipe for each: a process takes one before it
// starts a copy and gives it back once the copy has ended, so that however many searches run side
// by side, no more copies than cores play at once, and a search left alone uses every core.
class CorePool {
  public:
    explicit CorePool(int cores);
    ~CorePool();
    CorePool(const CorePool&) = delete;
    CorePool& operator=(const CorePool&) = delete;
    // Waits for a free core; false when the pool is broken (the caller then goes on without it).
    bool Take() const;
    // A free core if there is one now.
    bool TryTake() const;
    void Give() const;

  private:
    int readEnd = -1, writeEnd = -1;
};

// A fork copies a page-table entry for each page of this process's memory, and each copy's end takes
// them apart again: most of what a copy that plays nothing costs. This gathers the private memory
// (the heap and the blocks beside it) into huge pages, each copied as one entry; a page a copy then
// writes is split off on its own, as before. Only spans mostly in use are gathered, so memory grows
// little, and addresses stay as they are. Worth calling again before a run of copies: pages this
// process writes while copies share them are split again. Where the system cannot, nothing changes.
void GatherMemoryIntoHugePages();

// The copy started; pid -1 when it could not be made.
ForkedWork StartForked(const std::function<std::string()>& work);
// The copy's text once it has sent it all; empty when it could not be made or died first. The copy
// is reaped later, once it has gone.
std::string FinishForked(const ForkedWork& forked);
// Waits until one of these copies has sent its text or gone, and gives its index (a copy that could
// not be made counts as gone; 0 when there are none); its text is then read by FinishForked without waiting
// for the others.
size_t AwaitAny(std::span<const ForkedWork> works);

}  // namespace solver
