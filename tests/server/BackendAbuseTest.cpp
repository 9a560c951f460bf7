// The backend against hostile clients: body bombs against the stand-alone program (whose memory is
// measured), slow clients beside ordinary ones, and a database file planted as a link or left open to
// others.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "engine/net/Url.h"
#include "protocol/BackendKey.h"
#include "protocol/RequestSignature.h"
#include "server/BackendServer.h"
#include "server/Sqlite.h"
#include "support/ChildProcess.h"
#include "support/RawConnection.h"
#include "support/TempDataFolder.h"

namespace {

using test::RawConnection;

// Kilobytes of a /proc/<pid>/status line such as "VmHWM:".
long StatusKilobytes(pid_t pid, std::string_view field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The field is matched with its colon, so one name cannot match a longer one that begins with
    // it. atol skips the blanks after the colon and stops at the unit.
    while (std::getline(status, line))
        if (line.starts_with(field)) return std::atol(line.c_str() + field.size());
    // A process that has gone or a field that is not there gives -1, which the check on the
    // resident size before the bombs turns into a failure.
    return -1;
}

// About 1 MB of gzip that inflates to 1 GiB of zeros.
std::string GzipBomb() {
    z_stream z{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own. Z_RLE looks only for runs of one repeated byte, which is all this input holds.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_RLE);
    // One block of 1 MiB is fed in 1024 times, so the 1 GiB of input never exists in the test's
    // memory.
    std::vector<unsigned char> zeros(1 << 20), out(1 << 16);
    std::string gzip;
    for (int i = 0; i < 1024; ++i) {
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(zeros.size());
        // deflate may have more to write whenever it fills the 64 KiB buffer, so it is called
        // again until room is left over. Only the last block passes Z_FINISH, which flushes what
        // is pending and writes the gzip trailer.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, i == 1023 ? Z_FINISH : Z_NO_FLUSH);
            gzip.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return gzip;
}

// Builds a complete login request by hand. Only Time goes into the signature, because the UID is
// empty; each such login that succeeds makes a new account.
std::string SignedLogin(const std::string& key) {
    std::string time = engine::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss");
    std::string form =
        engine::EncodeForm({{"Time", time}, {"Sign", RequestSignature({{"Time", time}}, key)}, {"UID", ""}});
    return "POST /gateway/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form;
}

TEST(BackendAbuse, BodyBombsAreRefusedWhileTheProgramStaysSmall) {
    test::TempDataFolder folder;
    // Settings in the environment of whoever runs the tests must not replace the key and folder
    // used here.
    auto env = test::ChildProcess::EnvironmentWithout({"BILLIARDS_SETTING_PASSWORD=", "BILLIARDS_DATA_DIR="});
    test::ChildProcess program({BILLIARDS_BACKEND_EXE, "--db", folder.File("bombs.db").string(), "--data-dir",
                                folder.Path().string()},
                               env);
    ASSERT_TRUE(program.Started());
    std::string line = program.ReadLine(30000);
    // The port is what follows the last colon of the line the program prints; atoi stops at the
    // first character that is not a digit.
    auto at = line.rfind(':');
    ASSERT_NE(at, std::string::npos) << line;
    int port = std::atoi(line.c_str() + at + 1);
    // Read only after the program has reported its address: program and test share the key through
    // this file.
    auto key = BackendKey::LoadOrCreate(folder.File("backend.key"));
    ASSERT_TRUE(key);
    long before = StatusKilobytes(program.Pid(), "VmRSS:");
    ASSERT_GT(before, 0);

    // Leaves out the blank line that ends the headers, so that each request below can add its own
    // before closing them.
    const std::string head =
        "POST /gateway/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    std::string bomb = GzipBomb();
    {
        RawConnection connection(port);
        // The length given is that of the compressed body, about 1 MB, so nothing in the headers
        // tells how large it would become.
        connection.Send(head + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) +
                        "\r\n\r\n");
        connection.Send(bomb);
        // 415 refuses the encoding itself.
        EXPECT_EQ(RawConnection::Status(connection.ReadAll(10000)), 415);
    }

    {
        // 500 MB in chunks of 1 MiB, until the server answers.
        RawConnection connection(port);
        connection.Send(head + "Transfer-Encoding: chunked\r\n\r\n");
        // Chunk sizes are hexadecimal: 100000 is 1,048,576, the same as 1 << 20.
        std::string chunk = "100000\r\n" + std::string(1 << 20, 'a') + "\r\n";
        size_t sent = 0;
        // Readable(0) polls without waiting, so sending stops as soon as an answer is there or a
        // send fails. The empty chunk that would end the body is never sent, so the 413 has to
        // come while the body is still open.
        while (sent < 500 && !connection.Readable(0) && connection.Send(chunk))
            ++sent;
        EXPECT_LT(sent, 500u) << "the server stops reading at its limit";
        EXPECT_EQ(RawConnection::Status(connection.ReadAll(10000)), 413);
    }
    RawConnection after(port);
    after.Send(SignedLogin(*key));
    EXPECT_EQ(RawConnection::Status(after.ReadAll(10000)), 200) << "the backend still serves";

    // VmHWM is the kernel's high-water mark of resident memory, so it also shows a peak that was
    // freed before this line.
    long peak = StatusKilobytes(program.Pid(), "VmHWM:");
    std::printf("backend program: resident %ld kB before the bombs, peak %ld kB\n", before, peak);
    // The limit is 100 MiB, well below the 1 GiB and the 500 MiB that the two bodies would take if
    // held whole.
    EXPECT_LT(peak, 100 * 1024) << "the program's peak resident memory";
}

TEST(BackendAbuse, FortySlowClientsLeaveOthersServedWithinASecond) {
    test::TempDataFolder folder;
    std::string key = BackendKey::Generate();
    backend::BackendServer server(folder.File("slow.db").string(), key);
    ASSERT_TRUE(server.Start());

    // Forty clients from the players' own address, each sending one header line per second.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(slow.back()->Connected());
        // No blank line ever follows, so the server cannot regard these headers as complete.
        slow.back()->Send("POST /gateway/login HTTP/1.1\r\n");
    }
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    int served = 0;
    for (int second = 0; second < 4; ++second) {
        for (auto& connection : slow)
            connection->Send("X-Slow: " + std::to_string(second) + "\r\n");
        // Four logins in each of four seconds, 16 in all. Waking times are counted from the common
        // start, so a slow login does not shift the later ones: second 1 with i = 2 waits until
        // 1750 ms.
        for (int i = 0; i < 4; ++i) {
            auto sent = Clock::now();
            RawConnection client(server.port());
            client.Send(SignedLogin(key));
            // Waits longer than the one second allowed, so that a late reply is still read and
            // reported with its time.
            std::string reply = client.ReadAll(3000);
            auto took = std::chrono::duration<double>(Clock::now() - sent).count();
            EXPECT_EQ(RawConnection::Status(reply), 200) << reply;
            EXPECT_LT(took, 1.0) << "a login took " << took << " s beside the slow clients";
            served += RawConnection::Status(reply) == 200;
            std::this_thread::sleep_until(start + std::chrono::milliseconds(1000 * second + 250 * (i + 1)));
        }
    }
    EXPECT_EQ(served, 16);
    int dropped = 0;
    // A connection turns readable when the server writes to it or closes it, so a sum of 0 means
    // that none was answered or cut off.
    for (auto& connection : slow)
        dropped += connection->Readable(0);
    EXPECT_EQ(dropped, 0) << "the slow clients were all admitted and still wait for their deadline";
    // One account for each login served, and none from the slow clients.
    EXPECT_EQ(server.service().AccountCount(), 16u);
}

TEST(BackendAbuse, ADatabaseFilePlantedAsALinkIsRefused) {
    test::TempDataFolder folder;
    auto outside = folder.File("outside.txt");
    std::ofstream(outside) << "not a database";
    std::filesystem::create_symlink(outside, folder.File("backend.db"));
    // The refusal comes from the constructor, before Start is called.
    EXPECT_THROW(backend::BackendServer(folder.File("backend.db").string(), BackendKey::Generate()),
                 backend::SqliteError);
    // The target is read back because a throw alone would not show that nothing had been written
    // through the link.
    std::ifstream in(outside);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a database");
}

TEST(BackendAbuse, ADatabaseFileOpenToOthersIsNarrowedToItsOwner) {
    test::TempDataFolder folder;
    std::string file = folder.File("older.db").string();
    std::string key = BackendKey::Generate();
    // A temporary that only creates the file and closes it again, so that the second server finds
    // an existing database.
    backend::BackendServer(file, key);
    namespace fs = std::filesystem;
    // Set explicitly, so the starting mode does not depend on the umask of the test run.
    fs::permissions(file, fs::perms(0644));
    backend::BackendServer(file, key);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600));
}

}  // namespace
