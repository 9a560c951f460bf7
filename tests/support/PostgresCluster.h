#pragma once
// A PostgreSQL server of the test's own: a new cluster (initdb) in a temporary folder, reached only
// through a Unix socket in that folder (no TCP), stopped and removed at destruction. PostgreSQL refuses
// to run as root, so as root the cluster runs as an unprivileged account (the "postgres" account of
// the server package, else "nobody") through runuser; the folder belongs to that account, and the
// socket trusts whoever reaches it. A watchdog process stops the cluster and removes its folder when
// the program that started it ends in any way, an abort or a kill included.
//
//   auto* cluster = test::PostgresCluster::Shared();
//   if (!cluster) GTEST_SKIP() << test::PostgresCluster::Unavailable();
//   std::string database = cluster->NewDatabase();   // "postgresql:///t1?host=...&user=..."
#include <sys/types.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

class PostgresCluster {
  public:
    // durable: the server's defaults (fsync on); else the cluster skips flushing to disk, which only a
    // crash of the machine could notice.
    static std::unique_ptr<PostgresCluster> Start(bool durable, std::string& error);

    // One cluster for the whole test program, started on first use and stopped when it exits. Null
    // when the server's programs are not installed (Unavailable says so); a cluster that is installed
    // but fails to start is a test failure (StartError says why).
    static PostgresCluster* Shared();
    static std::string Unavailable();
    static const std::string& StartError();

    // The folder of initdb and pg_ctl, or empty when they are not installed.
    static std::filesystem::path ServerPrograms();

    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A new, empty database and its address.
    std::string NewDatabase();

    // Stops every process of the server (SIGSTOP), as a stalled machine would, until Resume; false when
    // it cannot.
    bool Pause();
    void Resume();
    std::string Address(const std::string& database) const;

  private:
    PostgresCluster() = default;
    int Run(const std::vector<std::string>& args) const;
    std::vector<std::string> AsAccount(const std::vector<std::string>& args) const;
    void StartWatchdog();

    std::filesystem::path programs_;
    std::filesystem::path folder_;
    std::string account_;  // empty: the cluster runs as this process's user
    std::atomic<int> databases_{0};
    bool running_ = false;
    int watchdogPipe_ = -1;  // its write end: the watchdog acts once every copy of it is closed
    pid_t watchdog_ = -1;
    std::vector<pid_t> paused_;
};

}  // namespace test
