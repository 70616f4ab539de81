// Failed writes and crashes: nothing the player did may be lost beyond the pending changes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

#include "engine/state/saved_state.h"
#include "tests/engine/state/state_test_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

struct Paths {
    fs::path data, away, file;
    rlimit fileSizeLimit{};
};

struct WriteFailure {
    const char* what;
    void (*cause)(Paths&);
    void (*end)(Paths&);
};

// Running as root makes a read-only folder writable anyway, so the folder is taken away instead
// (moved, with a plain file in its place so that it cannot be made again), or the disk fills up
// (a file-size limit stops the journal from growing).
void takeFolderAway(Paths& p) {
    fs::rename(p.data, p.away);
    testing::writeBytes(p.data, "in the way");
}

const WriteFailure writeFailures[] = {
    {"the folder is taken away and comes back", takeFolderAway,
     [](Paths& p) {
         fs::remove(p.data);
         fs::rename(p.away, p.data);
     }},
    {"the folder is taken away for good and may be made anew", takeFolderAway,
     [](Paths& p) { fs::remove(p.data); }},
    {"the disk is full",
     [](Paths& p) {
         signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &p.fileSizeLimit);
         rlimit full = p.fileSizeLimit;
         full.rlim_cur = fs::file_size(fs::path(p.file) += "-wal");
         setrlimit(RLIMIT_FSIZE, &full);
     },
     [](Paths& p) {
         setrlimit(RLIMIT_FSIZE, &p.fileSizeLimit);
         signal(SIGXFSZ, SIG_DFL);
     }},
};

TEST(SavedState, AFailedWriteKeepsEveryValueAndChangeAndALaterFlushWritesThem) {
    for (const auto& failure : writeFailures) {
        SCOPED_TRACE(failure.what);
        TempFolder dir;
        Log log;
        CaptureSink capture(log);
        Paths p{dir / "data", dir / "away", dir / "data" / "saved_state.db"};
        const std::string letter(64 * 1024, 'x');  // needs room the full disk does not have
        {
            SavedState s(p.file, log);
            s.setInt("Cash", 10);
            s.setInt("Day", 1);
            s.setString("Pet", "Rex");
            ASSERT_TRUE(s.flush());

            failure.cause(p);
            s.setInt("Day", 2);
            s.setString("Letter", letter);
            s.erase("Pet");
            const bool first = s.flush(), second = s.flush();  // the second one retries
            failure.end(p);
            EXPECT_FALSE(first);
            EXPECT_FALSE(second);
            EXPECT_TRUE(capture.contains(LogLevel::Error, p.file.string()));
            EXPECT_TRUE(s.dirty());
            EXPECT_EQ(s.getInt("Cash"), 10);
            EXPECT_EQ(s.getInt("Day"), 2);
            EXPECT_FALSE(s.has("Pet"));

            EXPECT_TRUE(s.flush());
            EXPECT_FALSE(s.dirty());
        }
        capture.clear();
        SavedState reopened(p.file, log);
        EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"Cash", "Day", "Letter"}));
        EXPECT_EQ(reopened.getInt("Cash"), 10);
        EXPECT_EQ(reopened.getInt("Day"), 2);
        EXPECT_TRUE(reopened.getString("Letter") == letter);  // too long to print
        EXPECT_EQ(capture.count(LogLevel::Error), 0);
    }
}

constexpr int kKeyCount = 10;

std::string generationKey(int i) { return "gen/" + std::to_string(i); }

// Runs in the forked child: flushes generation after generation and reports each one that
// flush() confirmed, until it is killed.
[[noreturn]] void flushGenerations(const fs::path& file, int reportFd) {
    Log log;
    SavedState s(file, log);
    for (std::int32_t gen = s.getInt(generationKey(0)) + 1; gen < 1'000'000; ++gen) {
        for (int i = 0; i < kKeyCount; ++i) s.setInt(generationKey(i), gen);
        if (!s.flush()) _exit(2);
        if (write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(3);
    }
    _exit(0);
}

TEST(SavedState, AKillMidFlushLeavesEveryKeyOfOneGeneration) {
    TempFolder dir;
    const fs::path file = dir / "saved_state.db";
    std::int32_t confirmed = 0;
    for (int round = 0; round < 24; ++round) {
        std::array<int, 2> pipeFds{};
        ASSERT_EQ(pipe(pipeFds.data()), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            flushGenerations(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        // Let the child confirm a varying number of flushes, then kill it a varying moment later.
        for (int n = 0; n < 1 + round % 5; ++n) {
            ASSERT_EQ(read(pipeFds[0], &confirmed, sizeof confirmed), static_cast<ssize_t>(sizeof confirmed))
                << "the child stopped flushing";
        }
        usleep(static_cast<useconds_t>(round * 53 % 400));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);

        Log log;
        SavedState s(file, log);
        const std::int32_t gen = s.getInt(generationKey(0));
        for (int i = 1; i < kKeyCount; ++i) ASSERT_EQ(s.getInt(generationKey(i)), gen) << "round " << round;
        ASSERT_GE(gen, confirmed) << "a confirmed flush was lost in round " << round;
    }
}

}  // namespace
}  // namespace engine
