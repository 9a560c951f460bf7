#pragma once
// Several billiards-backend processes on one database, each on a free loopback port of its own, with
// the per-address connection bound off as behind a reverse proxy (every client of a test shares one
// address) unless given. Killed when the fleet goes.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace test {

class BackendFleet {
  public:
    BackendFleet(const std::string& program, const std::string& database, const std::string& key,
                 int processes, const std::filesystem::path& dataFolder, int connectionsPerAddress = 0);

    // Empty when every process serves; else what went wrong.
    const std::string& error() const { return error_; }
    // "http://127.0.0.1:<port>/" of each process.
    const std::vector<std::string>& BaseUrls() const { return urls_; }
    ChildProcess& Process(int index) { return *processes_.at(index); }

  private:
    std::vector<std::unique_ptr<ChildProcess>> processes_;
    std::vector<std::string> urls_;
    std::string error_;
};

}  // namespace test
