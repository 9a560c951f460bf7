#pragma once
// Saves made off the caller's frame: AtomicFile's whole-file replace, made by the storage layer's one
// writer thread. The caller hands over the bytes at the moment it saves; the writes of one file are
// made in the order given, and a write not yet started is replaced by a later one of the same file
// (only the last bytes would stay on disk anyway).
//
// Every other file operation of the storage layer on a file with a write outstanding (a read, a stamp
// or existence check, a removal) waits for it first (WaitFor); listings, backups and synchronous
// writes (AtomicFile::Write) wait for all (Flush), so that saves reach the disk in the order made. The queue
// is emptied before the process ends (at exit, and by Flush before an _exit) and before a fork; a forked
// child starts with an empty queue and its own writer, made when it first saves. A failed write is logged,
// with the caller's own lines after AtomicFile's, on the thread that next queues, waits or flushes (the log's
// listeners are game code and stay on that thread).
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/FileStamp.h"

namespace engine {

class SaveQueue {
  public:
    struct Outcome {
        bool ok = false;
        // The stamp of the file the write put in place (see AtomicFile::Write).
        std::optional<FileStamp> written;
    };
    // Ready once the write is done, or once the later write that replaced it is.
    using Ticket = std::shared_future<Outcome>;

    // Queues AtomicFile::Write(target, bytes, mode). failureLines: error lines logged after the write's
    // own when it fails (a write that replaces a queued one takes over that one's lines too).
    static Ticket Write(const std::filesystem::path& target, std::string bytes, unsigned mode = 0644,
                        std::vector<std::string> failureLines = {});
    // Waits until target has no write queued or under way.
    static void WaitFor(const std::filesystem::path& target);
    // Waits until every write queued so far is done; failures are logged by then.
    static void Flush();
    // Whether the ticket's write is done (a ticket never given counts as done).
    static bool IsDone(const Ticket& ticket);
};

}  // namespace engine
