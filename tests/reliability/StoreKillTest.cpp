// A store writer killed at random moments never leaves a damaged file or loses a finished write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/PreferenceStore.h"
#include "support/EnvCount.h"
#include "support/ScratchFolder.h"

namespace {

constexpr const char* kKey = "counter";
// CI's count; ARCADE_STORE_KILL_ROUNDS asks for more by hand.
constexpr int kRounds = 30;

// Child side: stores counter values upward from the stored one and reports each finished write.
[[noreturn]] void WriteForever(const std::string& path, int reportFd) {
    // Any notice means a write failed or the file was not usable; the parent sees exit code 2.
    engine::PreferenceStore store(path, [](const std::string&) { _exit(2); });
    for (int value = store.GetInt(kKey) + 1;; ++value) {
        store.SetInt(kKey, value);
        if (write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(3);
    }
}

struct ReadOnlyCheck {
    std::string integrity;
    long long stored = -1;
};

// Reads the file the way a separate tool would, without any recovery by PreferenceStore.
ReadOnlyCheck CheckReadOnly(const std::string& path) {
    ReadOnlyCheck check;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            check.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        sqlite3_prepare_v2(database, "SELECT value FROM preferences WHERE key = 'counter'", -1,
                           &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            check.stored = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    } else {
        check.integrity = sqlite3_errmsg(database);
    }
    sqlite3_close(database);
    return check;
}

TEST(StoreKill, EveryReportedWriteSurvivesSigkillAndTheFileStaysSound) {
    support::ScratchFolder folder("store-kill");
    const std::string path = folder / "progress.sqlite";
    {
        engine::PreferenceStore store(path);
        store.SetInt(kKey, 0);
    }
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMs(2, 40);
    int lastReported = 0;
    int roundsWithWrites = 0;
    const long long rounds = testing_support::CountFromEnv("ARCADE_STORE_KILL_ROUNDS", kRounds);
    for (long long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteForever(path, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own, status " << status;

        const int before = lastReported;
        int value = 0;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            EXPECT_EQ(value, lastReported + 1) << "values are reported in order";
            lastReported = value;
        }
        close(fds[0]);
        if (lastReported > before) ++roundsWithWrites;

        const ReadOnlyCheck check = CheckReadOnly(path);
        EXPECT_EQ(check.integrity, "ok");
        // At most one write can have committed without being reported.
        EXPECT_GE(check.stored, lastReported);
        EXPECT_LE(check.stored, lastReported + 1);

        int notices = 0;
        engine::PreferenceStore reopened(path, [&notices](const std::string&) { ++notices; });
        EXPECT_TRUE(reopened.IsPersistent());
        EXPECT_EQ(notices, 0);
        EXPECT_EQ(reopened.GetInt(kKey), check.stored);
        lastReported = reopened.GetInt(kKey);
    }
    // Without finished writes the rounds would prove nothing.
    EXPECT_GT(roundsWithWrites, 0);
}

}  // namespace
