// The stand-alone backend program: starts, answers a login over HTTP, keeps its port to itself, stops
// cleanly on SIGTERM; serves a PostgreSQL database on the address it is given; refuses bad options.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "protocol/BackendKey.h"
#include "protocol/RequestSignature.h"
#include "server/BackendService.h"
#include "support/BackendStores.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"
#include "support/RawConnection.h"
#include "support/TempDataFolder.h"

namespace {

class BackendProgram : public test::EngineTest {
  protected:
    // Runs frames while the request is under way, for at most 2000 waits of 5 ms, about ten
    // seconds. After that the response is returned as it stands, so callers have to check its
    // status.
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
    // Port 0 lets the system pick a free port, so parallel test runs do not collide; the printed
    // line is how the test learns which one it got.
    test::ChildProcess child({BILLIARDS_BACKEND_EXE, "--port", "0", "--db",
                              folder.File("program.db").string(), "--data-dir", folder.Path().string()},
                             env);
    ASSERT_TRUE(child.Started());
    std::string line = child.ReadLine(30000);
    const std::string prefix = "billiards-backend: listening on ";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    std::string baseUrl = line.substr(prefix.size());
    // Without --listen the program binds to the loopback address.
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
    // The same request with a wrong Sign shows that the 200 above depended on the signature.
    EXPECT_EQ(Post(baseUrl + "gateway/login", {{"Time", time}, {"Sign", "0"}, {"UID", ""}}).status, 403);

    // A second backend on the same port fails to start instead of sharing it; an empty port is no port.
    std::string port = baseUrl.substr(std::string("http://127.0.0.1:").size());
    port.pop_back();
    // Status 1 means that the options were accepted but the start failed, 2 that an option was
    // refused. The blank before 80 matters because common number parsers skip it.
    for (auto [value, status] : {std::pair<std::string, int>{port, 1}, {"", 2}, {" 80", 2}}) {
        // A database file of its own, so that the first program's file cannot be the reason for
        // the failure.
        test::ChildProcess second({BILLIARDS_BACKEND_EXE, "--port", value, "--db",
                                   folder.File("second.db").string(), "--data-dir", folder.Path().string()},
                                  env);
        EXPECT_EQ(second.WaitForExit(30000), status) << "--port '" << value << "'";
    }
    // The first program must still answer on its port after the failed attempts to take it.
    EXPECT_EQ(Post(baseUrl + "gateway/login",
                   {{"Time", time}, {"Sign", RequestSignature({{"Time", time}}, *key)}, {"UID", ""}})
                  .status,
              200);

    EXPECT_EQ(child.StopWith(SIGTERM, 15000), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.File("program.db")));
}

// Also removes the database setting, so that one set for the test run cannot choose the store. A
// test that wants it adds its own value to the result.
std::vector<std::string> ProgramEnvironment() {
    return test::ChildProcess::EnvironmentWithout(
        {"BILLIARDS_SETTING_PASSWORD=", "BILLIARDS_DATA_DIR=", "BILLIARDS_SETTING_BACKENDDATABASE="});
}

TEST(BackendProgramStores, ServesThePostgresDatabaseOfItsSettingOnTheAddressItIsGiven) {
    BACKEND_STORE_OR_SKIP(std::string("postgresql"));
    test::TempDataFolder folder;
    std::string database = test::PostgresCluster::Shared()->NewDatabase();
    auto env = ProgramEnvironment();
    // No --db is passed below, so the setting alone has to select the database.
    env.push_back("BILLIARDS_SETTING_BACKENDDATABASE=" + database);
    test::ChildProcess child({BILLIARDS_BACKEND_EXE, "--listen", "127.0.0.2", "--workers", "4", "--data-dir",
                              folder.Path().string()},
                             env);
    std::string line = child.ReadLine(30000);
    const std::string prefix = "billiards-backend: listening on http://127.0.0.2:";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    // The prefix ends with the colon, so the port's digits start right behind it.
    int port = std::atoi(line.c_str() + prefix.size());
    // A program bound to all addresses would accept this connection on the same port.
    EXPECT_FALSE(test::RawConnection(port).Connected()) << "nothing listens on 127.0.0.1";

    auto key = BackendKey::LoadOrCreate(folder.File("backend.key"));
    ASSERT_TRUE(key);
    httplib::Client client("127.0.0.2", port);
    // Time is only a text to be signed here; the login succeeds although it is no date.
    auto reply = client.Post(
        "/gateway/login",
        engine::EncodeForm({{"Time", "t"}, {"Sign", RequestSignature({{"Time", "t"}}, *key)}, {"UID", ""}}),
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200) << reply->body;
    EXPECT_EQ(child.StopWith(SIGTERM, 15000), 0);
    // Opens the same database after the program has ended. The count would be 0 if the account had
    // gone to a file in the data folder.
    EXPECT_EQ(backend::BackendService(database, *key).AccountCount(), 1u) << "the account is in PostgreSQL";
}

TEST(BackendProgramStores, RefusesBadOptionsAndNamesNoPasswordWhenItCannotConnect) {
    test::TempDataFolder folder;
    // The arguments of a case are one option and its value; the failure message below reads both,
    // so a new case needs at least these two.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* logged = "";
    };
    // Status 2 stands for options refused while they are read, 1 for a well-formed command line
    // whose database cannot be opened.
    const Case cases[] = {
        {{"--listen", "localhost"}, 2},
        {{"--listen", ""}, 2},
        {{"--workers", "0"}, 2},
        {{"--workers", "1025"}, 2},
        {{"--workers", "4x"}, 2},
        {{"--db", ""}, 2},
        {{"--db", "postgresql://someone:Hidden42@/nowhere?host=/nonexistent-billiards-folder"},
         1,
         "cannot open the PostgreSQL database nowhere as someone"},
        // Addresses libpq cannot parse, whose messages quote them whole or quote the bad escape.
        {{"--db", "postgresql://someone:Hidden42@[::1/nowhere"},
         1,
         "cannot open an unreadable database address ("},
        {{"--db", "postgresql://someone:Hidden42%zz@/nowhere?host=/nonexistent-billiards-folder"},
         1,
         "cannot open an unreadable database address ("},
    };
    for (const Case& c : cases) {
        // The data folder comes first in every run, so a failure is due to the option under test.
        std::vector<std::string> args{BILLIARDS_BACKEND_EXE, "--data-dir", folder.Path().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        test::ChildProcess child(args, ProgramEnvironment(), true);
        // Waiting for the exit first means that the output read next is all the program will
        // write.
        EXPECT_EQ(child.WaitForExit(30000), c.status) << c.args[0] << " '" << c.args[1] << "'";
        std::string output;
        for (std::string line = child.ReadLine(1000); !line.empty(); line = child.ReadLine(1000))
            output += line + "\n";
        // The search is for the password without the bad escape that follows it in the last case,
        // so a message quoting only part of the address is caught as well.
        EXPECT_EQ(output.find("Hidden42"), std::string::npos) << output;
        // Hiding the password must not empty the message: it still has to say which database
        // failed, or that its address was unreadable.
        EXPECT_NE(output.find(c.logged), std::string::npos) << output;
    }
}

}  // namespace
