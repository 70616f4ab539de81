/*
 * Checks the device services: vibration, screen and quit requests are recorded for later reading,
 * and web addresses are opened or refused. Without a launcher, opening an address only records and
 * logs it; with one enabled, a program is started with the address as its argument. The refusal
 * and failure tests read the captured log to tell one error from another. The last test covers how
 * the data directory is chosen from the environment's values.
 */
#include "engine/platform/services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlatformServices : public ::testing::Test {
protected:
    // Must stay first: members are built in this order, and both the sink and the services take
    // the log.
    Log log_;
    CaptureSink capture_{log_};
    Services services_{log_, "/tmp/petshop-data"};
};

TEST_F(PlatformServices, RecordsDeviceRequests) {
    EXPECT_EQ(services_.dataDir(), fs::path("/tmp/petshop-data"));
    EXPECT_EQ(services_.vibrationCount(), 0);
    services_.vibrate();
    services_.vibrate();
    EXPECT_EQ(services_.vibrationCount(), 2);
    EXPECT_FALSE(services_.keepScreenAwake());
    services_.setKeepScreenAwake(true);
    EXPECT_TRUE(services_.keepScreenAwake());
    EXPECT_FALSE(services_.quitRequested());
    services_.requestQuit();
    EXPECT_TRUE(services_.quitRequested());
}

TEST_F(PlatformServices, HeadlessOpenUrlRecordsAndLogsTheAddress) {
    EXPECT_FALSE(services_.launcherEnabled());
    // True here means accepted, as no browser is started.
    EXPECT_TRUE(services_.openUrl("https://shop.example.test/privacy"));
    EXPECT_EQ(services_.lastUrl(), "https://shop.example.test/privacy");
    EXPECT_TRUE(capture_.contains(LogLevel::Info, "https://shop.example.test/privacy"));
    EXPECT_TRUE(services_.openUrl("HTTP://Shop.Example.Test/rate"));  // schemes ignore case
    EXPECT_EQ(services_.lastUrl(), "HTTP://Shop.Example.Test/rate");
    EXPECT_EQ(capture_.count(LogLevel::Error), 0);
}

TEST_F(PlatformServices, OpenUrlRefusesAnythingButWebAddresses) {
    // Gives lastUrl a known value, which the refused addresses below must leave in place.
    ASSERT_TRUE(services_.openUrl("https://shop.example.test/"));
    services_.enableLauncher("/nonexistent/launcher");  // a refusal must fail before any launch
    const char* refused[] = {
        "",
        "ftp://files.example.test/a",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:owner@example.test",
        "https//shop.example.test",
        "http://",
        "https:/shop.example.test",
        "--help",
        "shop.example.test",
        "https://shop.example.test/a b",
        "https://shop.example.test/\n--new-window",
        "https://shop.example.test/\t",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        // Clears the errors of earlier rows, so the count of 1 belongs to this address alone.
        capture_.clear();
        EXPECT_FALSE(services_.openUrl(url));
        EXPECT_EQ(capture_.count(LogLevel::Error), 1);
        // A failed launch would also return false and log an error; only the message proves that
        // the address was refused beforehand.
        EXPECT_TRUE(capture_.contains(LogLevel::Error, "only http and https"));
        EXPECT_EQ(services_.lastUrl(), "https://shop.example.test/");
    }
}

TEST_F(PlatformServices, LauncherThatCannotStartIsAnError) {
    services_.enableLauncher("/nonexistent/launcher");
    EXPECT_FALSE(services_.openUrl("https://shop.example.test/"));
    EXPECT_TRUE(capture_.contains(LogLevel::Error, "Could not start /nonexistent/launcher"));
}

// The launcher is a script that writes out its arguments; shell syntax in the address must reach it
// untouched, as one argument.
TEST_F(PlatformServices, LauncherGetsTheAddressAsOneArgumentWithoutAShell) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("petshop-launcher-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "launcher";
    fs::path record = dir / "args";
    {
        // The enclosing block closes the stream before the launch. The script is then fully
        // written, and Linux refuses to execute a file that is still open for writing.
        std::ofstream out(script);
        // Writes the argument count, then each argument on its own line. The text goes to a
        // temporary name and is moved into place, so the record is complete as soon as it exists.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" '" << record.string()
            << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    const std::string url = "https://shop.example.test/?a=1;touch${IFS}pwned&b=$(id)'\"|x";

    services_.enableLauncher(script.string());
    ASSERT_TRUE(services_.openUrl(url));
    EXPECT_EQ(services_.lastUrl(), url);
    // openUrl may return before the script has finished, so this polls for up to 1000 * 5 ms = 5
    // s.
    for (int i = 0; i < 1000 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(record);
    std::stringstream args;
    args << in.rdbuf();
    // The leading 1 is the argument count: the spaces, quotes and dollar signs a shell would act
    // on have split or changed nothing.
    EXPECT_EQ(args.str(), "1\n" + url + "\n");
    fs::remove_all(dir);
}

TEST(PlatformDataDir, FollowsTheUsersDataHome) {
    // An absolute data home wins. A null, empty or relative one falls back to the home directory,
    // and without a home the current directory is used.
    EXPECT_EQ(dataDirFor("petshop", "/data/home", "/home/ana"), fs::path("/data/home/petshop"));
    EXPECT_EQ(dataDirFor("petshop", nullptr, "/home/ana"), fs::path("/home/ana/.local/share/petshop"));
    EXPECT_EQ(dataDirFor("petshop", "", "/home/ana"), fs::path("/home/ana/.local/share/petshop"));
    EXPECT_EQ(dataDirFor("petshop", "relative/dir", "/home/ana"), fs::path("/home/ana/.local/share/petshop"));
    EXPECT_EQ(dataDirFor("petshop", nullptr, nullptr), fs::path("./petshop"));
}

}  // namespace
}  // namespace engine
