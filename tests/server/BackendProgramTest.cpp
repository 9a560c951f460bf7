// The stand-alone backend program: starts, answers a login over HTTP, stops cleanly on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "protocol/BackendKey.h"
#include "protocol/RequestSignature.h"
#include "support/EngineFixture.h"
#include "support/TempDataFolder.h"

extern char** environ;

namespace {

// The program as a child process whose standard output the test reads.
class Child {
  public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        out_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<char*> argv, envp;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    bool Started() const { return pid_ > 0; }

    // One line of standard output, waiting at most timeoutMs.
    std::string ReadLine(int timeoutMs) {
        std::string line;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(out_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line.push_back(c);
        }
        return line;
    }
    // The exit status after a signal, or -1 when it did not end within timeoutMs.
    int StopWith(int signal, int timeoutMs) {
        ::kill(pid_, signal);
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

class BackendProgram : public test::EngineTest {
  protected:
    engine::HttpResponse Post(const std::string& url, const engine::FormFields& form) {
        auto request = client.PostForm(url, form);
        for (int i = 0; i < 2000 && !request.IsDone(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return request.response();
    }
    test::TempDataFolder folder;
    engine::HttpClient client;
};

TEST_F(BackendProgram, StartsAnswersALoginAndStopsOnSigterm) {
    // No key in the environment: the program makes and uses the data folder's key file.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view entry = *e;
        if (!entry.starts_with("BILLIARDS_SETTING_PASSWORD=") && !entry.starts_with("BILLIARDS_DATA_DIR="))
            env.emplace_back(entry);
    }
    Child child({BILLIARDS_BACKEND_EXE, "--port", "0", "--db", folder.File("program.db").string(),
                 "--data-dir", folder.Path().string()},
                env);
    ASSERT_TRUE(child.Started());
    std::string line = child.ReadLine(30000);
    const std::string prefix = "billiards-backend: listening on ";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    std::string baseUrl = line.substr(prefix.size());
    EXPECT_TRUE(baseUrl.starts_with("http://127.0.0.1:")) << baseUrl;

    auto key = BackendKey::LoadOrCreate(folder.File("backend.key"));
    ASSERT_TRUE(key);
    std::string time = engine::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss");
    auto reply = Post(baseUrl + "gateway/login",
                      {{"Time", time}, {"Sign", RequestSignature({{"Time", time}}, *key)}, {"UID", ""}});
    ASSERT_EQ(reply.status, 200) << reply.error;
    auto account = engine::ParseJson(reply.text);
    ASSERT_TRUE(account);
    EXPECT_EQ((*account)["UID"].get<std::string>().size(), 32u);
    EXPECT_EQ(Post(baseUrl + "gateway/login", {{"Time", time}, {"Sign", "0"}, {"UID", ""}}).status, 403);

    EXPECT_EQ(child.StopWith(SIGTERM, 15000), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.File("program.db")));
}

}  // namespace
