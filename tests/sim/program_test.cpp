// Runs the built petshop-sim as a user would: with a timed run, with bad arguments and driven
// through a pipe.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "sim/json_values.h"
#include "sim/temp_dir.h"

namespace {

struct SimRun {
    // Stays -1 when the pipe cannot be opened or the shell does not exit normally, so no expected
    // exit code matches by accident.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program with the arguments (a shell word list), feeding `input` on stdin.
SimRun runSim(const std::string& args, const std::string& input = "", const std::string& env = "") {
    sim::TempDir io("petshop-sim-test");
    // The unnamed stream closes at the end of the statement, so the whole input is on disk before
    // the shell opens it.
    std::ofstream(io.path() / "in") << input;
    // Only stdout comes back through the pipe; stdin and stderr go through files in io. Paths are
    // quoted against spaces, while args stays bare so the shell splits it into words. env goes
    // first so that an assignment such as TMPDIR='...' holds for this one command.
    std::string command = env + " " PETSHOP_SIM_LAUNCHER " '" PETSHOP_SIM_BINARY "' " + args + " < '" +
                          (io.path() / "in").string() + "' 2> '" + (io.path() / "err").string() + "'";
    SimRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    // pclose waits for the command to end, so the stderr file is complete before it is read below.
    // The pipe has been read to its end by then, which keeps a program with much output from
    // blocking on it.
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream err;
    err << std::ifstream(io.path() / "err").rdbuf();
    run.err = err.str();
    return run;
}

std::vector<sim::Json> answers(const std::string& out) {
    std::vector<sim::Json> lines;
    std::istringstream in(out);
    // With exceptions off, a line that is not JSON becomes a discarded value instead of throwing,
    // so the list has as many entries as the program printed lines.
    for (std::string line; std::getline(in, line);) lines.push_back(sim::Json::parse(line, nullptr, false));
    return lines;
}

TEST(Program, RunsFramesAndReports) {
    SimRun run = runSim("--frames 30 --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("scene       PetShop\n"), std::string::npos) << run.out;
    // 30 frames of 1/60 s make the 0.500 s of game time checked next. The wall time differs from
    // run to run, so only its label is checked.
    EXPECT_NE(run.out.find("frames      30 of 0.016666668 s\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("game time   0.500 s\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("wall time"), std::string::npos) << run.out;
}

TEST(Program, RefusesBadArgumentsWithExitCodeTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--frames -1", "--frames needs a whole number"},
        {"--frames 1 --seconds 1", "not both"},
        {"--dt 0 --frames 1", "--dt needs seconds per frame"},
        {"--log loud --drive", "--log needs info, warning, error or off"},
        {"--seed", "--seed needs a value"},
        {"--fly", "unknown option '--fly'"},
        {"", "nothing to do"},
        {"--drive --frames 3", "takes no --seconds or --frames"},
        {"--scene Moon --frames 1", "no scene named 'Moon'"},
        {"--autoplay", "--autoplay needs --days N"},
        {"--autoplay --days 0", "--days needs a whole number of days, 1 or more"},
        {"--autoplay --days 1 --frames 3", "--autoplay takes no"},
        {"--days 2 --frames 3", "go with --autoplay"},
        {"--soak --frames 3", "go with --autoplay"},
        {"--clock tomorrow --drive", "--clock needs a date and time"},
        {"--seconds 1e300", "--seconds needs a number of seconds from 0 to 1e9"},
        {"--seconds nan", "--seconds needs a number of seconds"},
        {"--clock '2/30/2026 8:00:00 AM' --drive", "--clock needs a date and time"},
    };
    // A refusal gives its reason on stderr and leaves stdout empty, so whoever reads stdout does
    // not take an error for a result. February 30 is refused like a word that is no date; the
    // inner quotes keep its date and time one argument.
    for (const auto& [args, message] : cases) {
        SimRun run = runSim(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.err.find(message), std::string::npos) << args << ": " << run.err;
        EXPECT_EQ(run.out, "") << args;
    }
    SimRun help = runSim("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--scene", "--data-dir", "--seed", "--dt", "--seconds", "--frames", "--drive",
                               "--log", "--clock", "--autoplay", "--days"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(Program, DrivenThroughAPipeAnswersEachLineAndKeepsStateInItsDataFolder) {
    sim::TempDir data("petshop-sim-data");
    std::string dataDir = " --data-dir '" + data.path().string() + "'";
    SimRun first =
        runSim("--drive --log info" + dataDir,
               "{\"cmd\":\"step\",\"frames\":2}\n"
               "oops\n"
               "{\"cmd\":\"state\",\"op\":\"set\",\"key\":\"Cash\",\"type\":\"float\",\"value\":1500}\n"
               // The shop starts a new game, erasing everything, until the tutorial is done.
               "{\"cmd\":\"state\",\"op\":\"set\",\"key\":\"tuts\",\"type\":\"int\",\"value\":1}\n"
               "{\"cmd\":\"quit\"}\n"
               "{\"cmd\":\"time\"}\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto lines = answers(first.out);
    // Six lines go in and five answers come out: quit is answered, the time request after it is
    // not. The bad second line has its own answer, so the indexes below follow the request order.
    // A log line on stdout would also upset the count.
    ASSERT_EQ(lines.size(), 5u) << "nothing after quit:\n" << first.out;
    EXPECT_EQ(lines[0]["frame"], 2);
    EXPECT_EQ(lines[1]["ok"], false);
    EXPECT_EQ(lines[2]["value"], 1500);
    EXPECT_EQ(lines[4]["ok"], true);

    // End of input ends the second session as cleanly as quit did the first.
    SimRun second = runSim("--drive" + dataDir, "{\"cmd\":\"state\",\"op\":\"get\",\"key\":\"Cash\"}\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    lines = answers(second.out);
    ASSERT_EQ(lines.size(), 1u) << second.out;
    EXPECT_EQ(lines[0]["value"], 1500) << "the saved state persists in --data-dir";
}

TEST(Program, ADataFolderThatIsAFileFailsTheRun) {
    sim::TempDir tmp("petshop-sim-tmp");
    std::ofstream(tmp.path() / "file") << "not a folder";
    SimRun run =
        runSim("--drive --data-dir '" + (tmp.path() / "file").string() + "'", "{\"cmd\":\"time\"}\n");
    // Exit code 1 marks a run that failed on its data folder, apart from the 2 for bad arguments.
    // A folder that is merely missing is created together with its parents, as the second run
    // shows.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("is not a folder"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    SimRun made = runSim("--frames 1 --data-dir '" + (tmp.path() / "new" / "deeper").string() + "'");
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "new" / "deeper"));
}

TEST(Program, WithoutADataFolderUsesATemporaryOneAndRemovesIt) {
    sim::TempDir tmp("petshop-sim-tmp");
    // TMPDIR is set for the child alone. Its temporary data folder goes under tmp, while runSim's
    // own files are made by the test process and do not disturb the check for an empty folder.
    SimRun run =
        runSim("--drive", "{\"cmd\":\"state\",\"op\":\"set\",\"key\":\"Day\",\"type\":\"int\",\"value\":2}\n",
               "TMPDIR='" + tmp.path().string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(answers(run.out).at(0)["ok"], true);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "the temporary data folder is gone after exit";
}

}  // namespace
