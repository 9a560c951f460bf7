// The stand-alone backend program: starts, answers a login over HTTP, keeps its port to itself, stops
// cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "protocol/BackendKey.h"
#include "protocol/RequestSignature.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"
#include "support/TempDataFolder.h"

namespace {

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

TEST_F(BackendProgram, StartsAnswersALoginKeepsItsPortAndStopsOnSigterm) {
    // No key in the environment: the program makes and uses the data folder's key file.
    auto env = test::ChildProcess::EnvironmentWithout({"BILLIARDS_SETTING_PASSWORD=", "BILLIARDS_DATA_DIR="});
    test::ChildProcess child({BILLIARDS_BACKEND_EXE, "--port", "0", "--db",
                              folder.File("program.db").string(), "--data-dir", folder.Path().string()},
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

    // A second backend on the same port fails to start instead of sharing it; an empty port is no port.
    std::string port = baseUrl.substr(std::string("http://127.0.0.1:").size());
    port.pop_back();
    for (auto [value, status] : {std::pair<std::string, int>{port, 1}, {"", 2}, {" 80", 2}}) {
        test::ChildProcess second({BILLIARDS_BACKEND_EXE, "--port", value, "--db",
                                   folder.File("second.db").string(), "--data-dir", folder.Path().string()},
                                  env);
        EXPECT_EQ(second.WaitForExit(30000), status) << "--port '" << value << "'";
    }
    EXPECT_EQ(Post(baseUrl + "gateway/login",
                   {{"Time", time}, {"Sign", RequestSignature({{"Time", time}}, *key)}, {"UID", ""}})
                  .status,
              200);

    EXPECT_EQ(child.StopWith(SIGTERM, 15000), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.File("program.db")));
}

}  // namespace
