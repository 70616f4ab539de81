#pragma once
// The crash test: the autopilot plays in a child process (petshop-sim --autoplay) that is killed with
// SIGKILL at random moments, many of them within 2 s of a write of the queue file (a purchase or a
// box unloaded); after each kill the game starts again from the data folder the child left, and the
// saves are checked.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace crash {

/// What the saves a kill left hold, and what a start from them shows.
struct FolderCheck {
    int delivered = 0;                    ///< boxes numbered on disk ("TotalCBoxes")
    int pending = 0;                      ///< boxes still in the saved queue
    int restored = 0;                     ///< boxes the restarted shop put back
    std::vector<std::string> corrupt;     ///< the store or the queue did not open cleanly
    std::vector<std::string> lost;        ///< paid boxes missing or counted twice
    std::vector<std::string> violations;  ///< other broken promises: errors, the cash on screen
    bool ok() const { return corrupt.empty() && lost.empty() && violations.empty(); }
};

/// Reads the store and the queue file of a data folder, then starts the shop from it and plays
/// `seconds` (the saved boxes come back one every 0.2 s).
FolderCheck checkFolder(const std::filesystem::path& dataDir, float seconds = 2);

struct Plan {
    std::filesystem::path sim;   ///< the petshop-sim program
    std::filesystem::path work;  ///< a folder for the children's data folders (emptied first)
    int kills = 10;
    uint64_t seed = 1;
    int days = 5;             ///< the autopilot never gets to the end before the kill
    double latestKill = 20;   ///< seconds: the latest moment of a kill at random
    double nearDelivery = 2;  ///< seconds after a queue file write for the kills near one
};

struct Report {
    int kills = 0;
    int finishedFirst = 0;  ///< children that ended before their kill (no kill counted)
    int nearDelivery = 0;   ///< kills within Plan::nearDelivery of a queue file write
    int corrupt = 0, lost = 0, violations = 0;
    std::vector<std::string> problems;  ///< one line per kill that broke something
    bool ok() const { return kills > 0 && corrupt == 0 && lost == 0 && violations == 0; }
    std::string summary() const;
};

/// Runs the kills one after another; `progress` gets a line per kill when given.
Report runKills(const Plan& plan, void (*progress)(const std::string&) = nullptr);

}  // namespace crash
