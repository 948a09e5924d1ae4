/*
 * Checks the event log: one event per line in events.jsonl, rotation by size, and behaviour when
 * the folder cannot be used or the process is killed. Each test works in a folder of its own,
 * appends through EventLog and reads the files back directly. Numbered events of equal length make
 * the rotation results predictable. The last test forks a child that logs until it is killed, then
 * parses what is left to show that confirmed events survive.
 */
#include "engine/core/LogCapture.h"
#include "engine/services/EventLog.h"
#include "engine/services/EventRecord.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::EventLog;

namespace {

class EventLogTest : public ::testing::Test {
protected:
    // Clears what an earlier run with the same process id may have left, but does not create the
    // folder. EventLog has to do that itself, and a test that needs files in place beforehand
    // creates it first.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("eventlog-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // getline drops the newline and also returns a final piece that has none, so a line cut off by
    // a kill counts as a line. A missing file gives an empty list.
    static std::vector<std::string> Lines(const fs::path& path) {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Zero padding gives all numbers from 0 to 9999 the same length, so the number of events that
    // fit in a file does not depend on which events they are.
    static std::string Numbered(int i) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "{\"event\":\"e%04d\",\"pad\":\"%022d\"}", i, 0);
        return buffer; // 50 bytes
    }
    fs::path dir;
};

} // namespace

TEST_F(EventLogTest, EachEventIsOneLineAndALaterRunAppends) {
    {
        // The inner scope destroys the first log before the second one opens the same folder, as
        // when one run ends and the next begins.
        EventLog log(dir, {});
        EXPECT_TRUE(log.Append("{\"a\":1}"));
        EXPECT_TRUE(log.Append("{\"b\":2}"));
    }
    EventLog log(dir, {});
    EXPECT_TRUE(log.Append("{\"c\":3}"));
    EXPECT_EQ(Lines(dir / "events.jsonl"), (std::vector<std::string>{"{\"a\":1}", "{\"b\":2}", "{\"c\":3}"}));
}

TEST_F(EventLogTest, APartialLineLeftByAKilledRunIsEndedBeforeTheNextEvent) {
    fs::create_directories(dir);
    // The second line has no newline at its end. If the log simply appended, the new event would
    // be glued to this fragment and neither could be parsed, so the fragment must be closed off as
    // a line of its own.
    std::ofstream(dir / "events.jsonl") << "{\"a\":1}\n{\"time\":\"2026-12";
    EventLog log(dir, {});
    log.Append("{\"b\":2}");
    EXPECT_EQ(Lines(dir / "events.jsonl"),
              (std::vector<std::string>{"{\"a\":1}", "{\"time\":\"2026-12", "{\"b\":2}"}));
}

TEST_F(EventLogTest, RotationKeepsTheCapAndTheNewestEvents) {
    // 51-byte lines, 20 to a 1024-byte file: 500 events leave 440..499 in three files.
    EventLog log(dir, {1024, 2});
    // At 20 events to a file, 500 events fill 25 files exactly. The current file ends with 480 to
    // 499, the first rotated one has 460 to 479, the second has 440 to 459, and older ones are
    // gone.
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(log.Append(Numbered(i)));
    std::vector<std::string> kept;
    // Oldest file first, so that the collected lines come out in the order they were logged.
    for (fs::path file : {log.RotatedPath(2), log.RotatedPath(1), log.path()}) {
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_LE(fs::file_size(file), 1024u) << file;
        for (auto& line : Lines(file))
            kept.push_back(line);
    }
    EXPECT_FALSE(fs::exists(log.RotatedPath(3)));
    ASSERT_EQ(kept.size(), 60u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(kept[static_cast<size_t>(i)], Numbered(440 + i));
}

TEST_F(EventLogTest, WithoutRotatedFilesTheCurrentFileStartsOver) {
    EventLog log(dir, {1024, 0});
    // With no rotated files a full file is replaced by an empty one. After 20 and 20 events the
    // last 10 remain, ending with number 49.
    for (int i = 0; i < 50; ++i)
        log.Append(Numbered(i));
    EXPECT_LE(fs::file_size(log.path()), 1024u);
    EXPECT_FALSE(fs::exists(log.RotatedPath(1)));
    EXPECT_EQ(Lines(log.path()).back(), Numbered(49));
}

TEST_F(EventLogTest, AnEventLargerThanAWholeFileIsRefusedAndTheLogGoesOn) {
    engine::LogCapture capture;
    EventLog log(dir, {1024, 1});
    // The text alone is 1024 bytes, and its newline takes it one byte past the limit, so it could
    // not fit even into an empty file.
    EXPECT_FALSE(log.Append(std::string(1024, 'x')));
    EXPECT_TRUE(log.Append(Numbered(1)));
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("larger than a whole file"), std::string::npos);
    EXPECT_EQ(Lines(log.path()), (std::vector<std::string>{Numbered(1)}));
}

TEST_F(EventLogTest, AnUnwritableFolderIsReportedOnceAndTheCallerPlaysOn) {
    fs::create_directories(dir);
    // A plain file in the place of a parent folder makes creating the folder fail for every user,
    // whereas permissions would not stop a test run as root.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    // Capturing starts before the log is built, so errors from the constructor count as well as
    // those from Append.
    engine::LogCapture capture;
    EventLog log(dir / "blocker" / "data", {});
    EXPECT_FALSE(log.isOpen());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(log.Append(Numbered(i)));
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find((dir / "blocker" / "data" / "events.jsonl").string()),
              std::string::npos);
}

TEST_F(EventLogTest, AKillDuringABurstLosesNoEventAlreadyLogged) {
    int confirmations[2];
    // The pipe carries event numbers from the child to the parent, and each side closes the end it
    // does not use. Without the parent's close, its read would never see the end of the pipe if
    // the child stopped early.
    ASSERT_EQ(::pipe(confirmations), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child logs as fast as it can and tells the parent after each event is logged.
        ::close(confirmations[0]);
        EventLog log(dir, {});
        for (int i = 0; i < 1000000; ++i) {
            // The explicit int64 picks the integer kind of parameter, which the check at the end
            // of the test asks for with std::get.
            engine::EventRecord record{std::chrono::system_clock::now(),
                                       "u",
                                       "s",
                                       "analytics",
                                       "burst",
                                       {{"i", std::int64_t{i}}, {"pad", std::string(40, 'p')}}};
            log.Append(record.ToJson());
            // Sent only after Append has returned, so a number the parent receives stands for an
            // event that must be in the file.
            if (::write(confirmations[1], &i, sizeof i) != sizeof i)
                break;
        }
        ::_exit(0);
    }
    ::close(confirmations[1]);
    int last = -1;
    // Stops at event 3000, far short of the child's million, so the kill lands while the child is
    // still busy. The status check below confirms that it died from the signal and did not finish.
    while (last < 3000 && ::read(confirmations[0], &last, sizeof last) == sizeof last) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(confirmations[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::vector<std::string> lines = Lines(dir / "events.jsonl");
    // Events count from 0, so a last confirmation of 3000 requires at least 3001 lines.
    ASSERT_GT(lines.size(), static_cast<size_t>(last));
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string error;
        auto record = engine::EventRecord::FromJson(lines[n], error);
        if (!record) {
            EXPECT_EQ(n, lines.size() - 1) << "only the line being written may be cut: " << lines[n];
            continue;
        }
        // Line n must hold event n, which rules out gaps, repeats and changes of order, not only
        // lost events at the end.
        EXPECT_EQ(std::get<std::int64_t>(record->parameters[0].value), static_cast<std::int64_t>(n));
    }
}
