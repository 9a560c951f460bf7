/*
 * Runs a throwaway PostgreSQL server in a temporary folder and hands out connection strings for
 * fresh databases in it. Start finds the server programs, makes the folder, runs initdb, appends
 * its settings and starts the server; the destructor undoes this, and a watchdog shell does so if
 * the process dies first. Server programs go through Run, which switches to an unprivileged
 * account when the tests run as root, since PostgreSQL refuses to run as root. Tests can share one
 * lazily started cluster, or pause a cluster's processes with signals to imitate a server that
 * hangs.
 */
#include "support/PostgresCluster.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "server/Postgres.h"

extern char** environ;

namespace test {
namespace {

namespace fs = std::filesystem;

// Given to initdb as the superuser's name and repeated in Address; the two must agree for a
// connection to be accepted.
constexpr const char* kSuperuser = "billiards";

bool Executable(const fs::path& path) {
    return ::access(path.c_str(), X_OK) == 0;
}

bool HoldsServerPrograms(const fs::path& folder) {
    return Executable(folder / "initdb") && Executable(folder / "pg_ctl");
}

// The last lines of a log, for a failure's message.
std::string Tail(const fs::path& file) {
    // A file that cannot be opened gives an empty text. A longer log is cut to its last 2000
    // bytes, which may begin in the middle of a line.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

fs::path Runuser() {
    for (const char* path : {"/usr/sbin/runuser", "/sbin/runuser", "/usr/bin/runuser"})
        if (Executable(path)) return path;
    return {};
}

// Lives in a function's static, so the shared cluster is stopped and its folder removed at normal
// process exit.
struct SharedCluster {
    std::once_flag started;
    std::unique_ptr<PostgresCluster> cluster;
    std::string error;
};

SharedCluster& Shared() {
    static SharedCluster shared;
    return shared;
}

}  // namespace

fs::path PostgresCluster::ServerPrograms() {
    if (const char* path = std::getenv("PATH")) {
        std::stringstream folders(path);
        std::string folder;
        while (std::getline(folders, folder, ':'))
            if (!folder.empty() && HoldsServerPrograms(folder)) return folder;
    }
    // Debian keeps them out of PATH, one folder per major version: the newest wins.
    fs::path best;
    int bestVersion = -1;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception, and the
    // result stays empty. Versions are compared as numbers: 16 beats 9, which would win as text.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion && HoldsServerPrograms(entry.path() / "bin")) {
            bestVersion = version;
            best = entry.path() / "bin";
        }
    }
    return best;
}

std::unique_ptr<PostgresCluster> PostgresCluster::Start(bool durable, std::string& error) {
    // Owned from the start, so each early return below runs the destructor and removes the folder.
    // The log tails are therefore read into error before returning.
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster());
    cluster->programs_ = ServerPrograms();
    if (cluster->programs_.empty()) {
        error = Unavailable();
        return nullptr;
    }
    // As root, the cluster's account must reach the folder: /tmp lets everyone pass, where TMPDIR might not.
    fs::path parent = ::geteuid() == 0 ? fs::path("/tmp") : fs::temp_directory_path();
    std::string pattern = (parent / "billiards-pg-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and makes the folder accessible to its owner alone,
    // hence the chown below when another account runs the server.
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder";
        return nullptr;
    }
    cluster->folder_ = pattern;
    if (::geteuid() == 0) {
        const passwd* account = ::getpwnam("postgres");
        if (!account) account = ::getpwnam("nobody");
        if (!account || Runuser().empty()) {
            error = "running as root, with no unprivileged account or no runuser to start PostgreSQL as";
            return nullptr;
        }
        cluster->account_ = account->pw_name;
        if (::chown(cluster->folder_.c_str(), account->pw_uid, account->pw_gid) != 0) {
            error = "cannot give the cluster's folder to " + cluster->account_;
            return nullptr;
        }
    }
    fs::path data = cluster->folder_ / "data";
    if (cluster->Run({(cluster->programs_ / "initdb").string(), "-D", data.string(), "-U", kSuperuser, "-A",
                      "trust", "-E", "UTF8", "--locale=C", "-N"}) != 0) {
        error = "initdb failed: " + Tail(cluster->folder_ / "setup.log");
        return nullptr;
    }
    {
        // An empty listen_addresses turns TCP off, and the socket lies in the cluster's own
        // folder, so several clusters can all use port 5432. In this file a later setting
        // overrides an earlier one, so appending is enough. The block closes the stream, putting
        // the settings on disk before pg_ctl starts the server.
        std::string socketFolder = cluster->folder_.string();
        std::ofstream conf(data / "postgresql.conf", std::ios::app);
        conf << "\nlisten_addresses = ''\nunix_socket_directories = '" << socketFolder << "'\n"
             << "max_connections = 200\n";
        if (!durable) conf << "fsync = off\nfull_page_writes = off\nsynchronous_commit = off\n";
    }
    if (cluster->Run({(cluster->programs_ / "pg_ctl").string(), "-D", data.string(), "-l",
                      (cluster->folder_ / "server.log").string(), "-w", "-t", "60", "start"}) != 0) {
        error = "pg_ctl start failed: " + Tail(cluster->folder_ / "setup.log") +
                Tail(cluster->folder_ / "server.log");
        return nullptr;
    }
    // Set only after pg_ctl has reported a started server; the destructor runs the stop command
    // only when it is set.
    cluster->running_ = true;
    cluster->StartWatchdog();
    return cluster;
}

// A shell that waits for the end of a pipe whose write end only this process holds (close-on-exec,
// so no child inherits it), then stops the cluster at once and removes its folder.
void PostgresCluster::StartWatchdog() {
    std::string folder = folder_.string();
    // The folder is put between single quotes in the shell script, so a quote in its name would
    // break the script; the cluster then runs without a watchdog.
    if (folder.find('\'') != std::string::npos) return;
    std::string stop;
    for (const auto& arg : AsAccount(
             {(programs_ / "pg_ctl").string(), "-D", folder + "/data", "-m", "immediate", "-w", "stop"}))
        stop += "'" + arg + "' ";
    std::string script = "read line; " + stop + ">/dev/null 2>&1; rm -rf '" + folder + "'";
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard input does not carry close-on-exec, so the shell keeps the read
    // end while both original descriptors close in it.
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    if (posix_spawn(&watchdog_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        watchdog_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    // The write end stays open for the cluster's lifetime; closing it is what wakes the shell.
    if (watchdog_ > 0) {
        watchdogPipe_ = fds[1];
    } else {
        ::close(fds[1]);
    }
}

PostgresCluster* PostgresCluster::Shared() {
    auto& shared = test::Shared();
    // One attempt per process: after a failed start each later call returns null, and the reason
    // stays in StartError. The qualified name above is needed because plain Shared means this
    // method here.
    std::call_once(shared.started, [&] { shared.cluster = Start(false, shared.error); });
    return shared.cluster.get();
}

std::string PostgresCluster::Unavailable() {
    return "PostgreSQL's server programs (initdb, pg_ctl) are not installed, so the PostgreSQL cases are "
           "skipped; tools/install-deps installs them (the postgresql package)";
}

const std::string& PostgresCluster::StartError() {
    // Holds only the shared cluster's error, so it is meaningful after Shared has returned null; a
    // direct Start reports through its own argument.
    return test::Shared().error;
}

bool PostgresCluster::Pause() {
    // The first line of postmaster.pid. Each child of the server leads a process group of its own, so
    // the server is stopped first (it starts no more of them), then each child.
    std::ifstream file(folder_ / "data" / "postmaster.pid");
    pid_t server = 0;
    if (!(file >> server) || server <= 0 || ::kill(server, SIGSTOP) != 0) return false;
    paused_ = {server};
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        // Names that are not numbers, such as "self", become 0 and are skipped below.
        pid_t pid = std::atoi(entry.path().filename().c_str());
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (pid <= 0 || !std::getline(stat, line)) continue;
        // "pid (name) state ppid ...": the name may hold spaces, so from its closing parenthesis.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        // For "412 (postgres: writer) S 400 ..." the remaining text is " S 400 ...", giving state
        // S and parent 400; the process is stopped if the server's pid is 400.
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == server && ::kill(pid, SIGSTOP) == 0) paused_.push_back(pid);
    }
    return true;
}

void PostgresCluster::Resume() {
    for (pid_t pid : paused_)
        ::kill(pid, SIGCONT);
    paused_.clear();
}

PostgresCluster::~PostgresCluster() {
    // A stopped server could not act on pg_ctl's request, so it is continued first. With nothing
    // paused this does nothing.
    Resume();
    if (running_)
        Run({(programs_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "fast", "-w", "stop"});
    std::error_code error;
    if (!folder_.empty()) fs::remove_all(folder_, error);
    // Stopped already: the watchdog finds nothing left to do.
    if (watchdogPipe_ >= 0) ::close(watchdogPipe_);
    // The pipe must be closed before this wait: the shell's read ends only then, and waiting
    // earlier would hang.
    if (watchdog_ > 0) ::waitpid(watchdog_, nullptr, 0);
}

std::string PostgresCluster::Address(const std::string& database) const {
    // A host that is a folder path makes libpq connect through the Unix socket there. No password
    // is given, since initdb was told to use trust authentication.
    return "postgresql:///" + database + "?host=" + folder_.string() + "&port=5432&user=" + kSuperuser;
}

std::string PostgresCluster::NewDatabase() {
    // Names run t1, t2 and so on within a cluster, and need no quoting in the SQL.
    std::string name = "t" + std::to_string(++databases_);
    // Copying the template may take a while on a cluster that flushes to disk.
    backend::StoreOptions options;
    options.statementSeconds = 120;
    backend::PgConnection admin(Address("postgres"), options);
    admin.Exec(("CREATE DATABASE " + name).c_str());
    return Address(name);
}

// Runs a server program to its end, in the cluster's folder, as the cluster's account; its output goes
// to setup.log there.
std::vector<std::string> PostgresCluster::AsAccount(const std::vector<std::string>& args) const {
    std::vector<std::string> command;
    // As root the command becomes runuser -u postgres -- pg_ctl -D ...; the "--" keeps runuser
    // from taking -D as its own option.
    if (!account_.empty()) command = {Runuser().string(), "-u", account_, "--"};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

int PostgresCluster::Run(const std::vector<std::string>& args) const {
    std::vector<std::string> command = AsAccount(args);
    // These pointers lead into command's strings, so command must stay alive and unchanged until
    // the spawn.
    std::vector<char*> argv;
    for (const auto& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int log = ::open((folder_ / "setup.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The account may have no access to the directory the tests were started from, so the program
    // starts in the cluster's folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    if (log >= 0) {
        posix_spawn_file_actions_adddup2(&actions, log, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (log >= 0) ::close(log);
    // -1 stands for a program that could not be started or did not exit normally, so callers treat
    // any nonzero result as failure.
    if (spawned != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test
