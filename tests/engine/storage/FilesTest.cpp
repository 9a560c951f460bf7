/*
 * Writes, reads, lists and deletes real files in a temporary folder and compares the raw bytes and
 * names left behind. The atomic write is tried with a normal replacement, with a stop just before
 * the rename and with targets that cannot be written; in each case the folder must hold what was
 * there before or the complete new text. The text functions are tried for the byte order mark, for
 * things that are no regular file and for listing by pattern. The hook that stops a write is
 * shared static state, so it has to be cleared after use.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using engine::AtomicFile;
using engine::Files;

namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists everything in the folder, hidden names and subfolders included, so a forgotten temporary
// file shows up. Sorted, because the iteration order is unspecified.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicWrite : public testing::Test {
  protected:
    // Runs even when an ASSERT ends the test early. The hook would otherwise stay set for later
    // tests and refer to locals that are gone.
    void TearDown() override { AtomicFile::SetBeforeRenameHookForTests(nullptr); }
    test::TempDataFolder data;
};

}  // namespace

TEST_F(AtomicWrite, ReplacesTheFileAndLeavesNothingElse) {
    auto target = data.File("save.json");
    ASSERT_TRUE(AtomicFile::Write(target, "old"));
    ASSERT_TRUE(AtomicFile::Write(target, "new content"));
    EXPECT_EQ(Bytes(target), "new content");
    EXPECT_EQ(Names(data.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicWrite, ACrashBeforeTheRenameKeepsTheOldFile) {
    auto target = data.File("save.json");
    ASSERT_TRUE(AtomicFile::Write(target, "old"));
    std::filesystem::path seenTemporary;
    std::string seenContent;
    AtomicFile::SetBeforeRenameHookForTests([&](const std::filesystem::path& temporary) {
        seenTemporary = temporary;
        seenContent = Bytes(temporary);
        // Returning false stops the write between the finished temporary file and the rename, the
        // point where a crash would leave the old file in place.
        return false;
    });
    EXPECT_FALSE(AtomicFile::Write(target, "new content"));
    EXPECT_EQ(Bytes(target), "old");
    // The complete new text waited in another file of the same folder, and never became the target.
    EXPECT_EQ(seenContent, "new content");
    EXPECT_EQ(seenTemporary.parent_path(), data.Path());
    EXPECT_NE(seenTemporary, target);
    // A listing of saves must not pick up the temporary file as one of them.
    EXPECT_EQ(Files::ListFiles(data.Path(), "*.json"), std::vector<std::string>{target.string()});

    AtomicFile::SetBeforeRenameHookForTests(nullptr);
    ASSERT_TRUE(AtomicFile::Write(target, "after restart"));
    EXPECT_EQ(Bytes(target), "after restart");
}

TEST_F(AtomicWrite, AFailedWriteIsLoggedAndReported) {
    test::LogCapture log;
    // The missing folder is not created on the way; the write fails with one logged error.
    EXPECT_FALSE(AtomicFile::Write(data.File("no-such-folder/save.json"), "x"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    std::filesystem::create_directory(data.File("folder.json"));
    // With something inside, the folder cannot be replaced by a file, so this write fails at the
    // target and not at the temporary file.
    std::filesystem::create_directory(data.File("folder.json/inside"));
    EXPECT_FALSE(Files::WriteAllText(data.File("folder.json"), "x"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    // The failed write has cleaned up its temporary file.
    EXPECT_EQ(Names(data.Path()), std::vector<std::string>{"folder.json"});
}

TEST_F(AtomicWrite, APathWithoutAFileNameIsRefusedAndWritesNothing) {
    std::filesystem::create_directory(data.File("sub"));
    // An empty path, two that end in a separator and the root: filename() is empty for all of
    // them, so there is no name to build a temporary file from.
    for (const std::filesystem::path& target :
         {std::filesystem::path(), data.File("sub/"), data.Path() / "", std::filesystem::path("/")}) {
        test::LogCapture log;
        EXPECT_FALSE(AtomicFile::Write(target, "x")) << target;
        EXPECT_TRUE(log.Contains("not a file path")) << target;
    }
    EXPECT_EQ(Names(data.Path()), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_empty(data.File("sub")));
}

TEST(FilesText, ByteOrderMarkOnWriteAndSkippedOnRead) {
    test::TempDataFolder data;
    auto withMark = data.File("a.json");
    auto without = data.File("b.json");
    // The escaped bytes are one three-byte UTF-8 character, which must come through unchanged with
    // the mark or without it.
    ASSERT_TRUE(Files::WriteAllText(withMark, "{\"k\":\"\xE4\xB8\xAD\"}\n", true));
    ASSERT_TRUE(Files::WriteAllText(without, "plain", false));
    EXPECT_EQ(Bytes(withMark), "\xEF\xBB\xBF{\"k\":\"\xE4\xB8\xAD\"}\n");
    EXPECT_EQ(Bytes(without), "plain");
    EXPECT_EQ(Files::ReadAllText(withMark), "{\"k\":\"\xE4\xB8\xAD\"}\n");
    // Only the text reader drops the mark; the byte reader returns the file as it is.
    EXPECT_EQ(Files::ReadAllBytes(withMark)->substr(0, 3), "\xEF\xBB\xBF");

    ASSERT_TRUE(Files::WriteAllText(withMark, "\xEF\xBB\xBFmarked", true));
    EXPECT_EQ(Bytes(withMark), "\xEF\xBB\xBFmarked");  // not doubled
    EXPECT_FALSE(Files::ReadAllText(data.File("missing.json")));
}

TEST(FilesText, ReadsWholeFilesAndNothingFromWhatIsNoFile) {
    test::TempDataFolder data;
    // Larger than a 4096-byte block and with a zero byte inside, so both a single short read and
    // handling as a C string would lose data. With the mark the file has 10003 bytes.
    std::string large(10000, 'x');
    large[4096] = '\0';
    ASSERT_TRUE(Files::WriteAllText(data.File("large.json"), large, true));
    EXPECT_EQ(Files::ReadAllText(data.File("large.json")), large);
    EXPECT_EQ(Files::ReadAllBytes(data.File("large.json"))->size(), large.size() + 3);
    ASSERT_TRUE(Files::WriteAllText(data.File("empty.json"), ""));
    // An empty file gives an empty string, which is not the same as the missing value for no file.
    EXPECT_EQ(Files::ReadAllBytes(data.File("empty.json")), "");

    std::filesystem::create_directory(data.File("folder.json"));
    // Opening a FIFO for reading normally waits for a writer, so a reader that did not rule it out
    // would hang here.
    ASSERT_EQ(::mkfifo(data.File("fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink(data.File("gone.json"), data.File("dangling.json"));
    test::LogCapture log;
    for (const char* name : {"folder.json", "fifo.json", "dangling.json", "missing.json"})
        EXPECT_FALSE(Files::ReadAllBytes(data.File(name))) << name;
    // Finding no file is an ordinary answer and logs no error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(FilesText, ExistsDeleteFoldersAndListing) {
    test::TempDataFolder data;
    auto datas = data.File("Datas");
    EXPECT_FALSE(Files::DirectoryExists(datas));
    // Makes the missing parent as well, which the next check relies on.
    ASSERT_TRUE(Files::CreateDirectory(datas / "deeper"));
    EXPECT_TRUE(Files::DirectoryExists(datas));
    for (const char* name : {"b.json", "a.json", "c.txt", "a.json.bak"})
        ASSERT_TRUE(Files::WriteAllText(datas / name, "x"));
    // A folder whose name fits the pattern: it must be neither listed nor reported by Exists.
    std::filesystem::create_directory(datas / "d.json");

    EXPECT_EQ(Files::ListFiles(datas, "*.json"),
              (std::vector<std::string>{(datas / "a.json").string(), (datas / "b.json").string()}));
    // Without a pattern all four files count, and the folders deeper and d.json do not.
    EXPECT_EQ(Files::ListFiles(datas).size(), 4u);
    EXPECT_TRUE(Files::ListFiles(data.File("none"), "*").empty());

    EXPECT_TRUE(Files::Exists(datas / "c.txt"));
    EXPECT_FALSE(Files::Exists(datas / "d.json"));
    EXPECT_TRUE(Files::Delete(datas / "c.txt"));
    EXPECT_FALSE(Files::Exists(datas / "c.txt"));
    EXPECT_TRUE(Files::Delete(datas / "c.txt"));  // already gone
}

// A star stands for any run of characters, even none, and a question mark for exactly one. The
// pattern has to cover the whole name, so a.json.tmp fails *.json, and a leading dot gets no
// special treatment.
TEST(FilesText, PatternTable) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a.json", "*.json", true},
        {"a.json.tmp", "*.json", false},
        {".a.json", "*.json", true},
        {"a.json", "*", true},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"x.json", "x*.j*n", true},
        {"xjson", "x*.json", false},
        {"", "*", true},
        {"aaa.json", "*a.json", true},
        {"stage12.json", "stage*2.json", true},
    };
    // Some rows need the star to grow after a first try fails: in aaa.json against *a.json it has
    // to take "aa", and in stage12.json against stage*2.json it takes "1".
    for (const auto& c : cases)
        EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}
