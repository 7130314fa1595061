/*
 * Plays a balance request headless and converts such a request to and from the command line of a
 * child process. RunBalanceRequest makes a temporary data folder, writes a starting save into it
 * for a fresh carry, starts a session there and runs the loop until the recorder says to stop. The
 * session is torn down before the recorder finishes its outcome files, and the folder goes last of
 * all. BalanceRunArguments and ParseBalanceRunArguments match flags by name, so a flag changed in
 * one must be changed in the other.
 */
#include "app/headless/balance/BalanceRun.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/Session.h"
#include "app/headless/balance/BalanceRecorder.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Constants.h"
#include "game/core/LoadingSceneController.h"
#include "game/persistence/LevelsResultsData.h"
#include "game/persistence/SaveKey.h"

namespace orc::app {
namespace {

using game::Enums;

// A folder of its own under the system's temporary folder, gone when the run ends.
class ThrowawayFolder {
public:
    // The path stays empty when no folder could be made, and RunBalanceRequest tests for that.
    // mkdtemp overwrites the six X characters in place, which is why it gets a mutable string and
    // why the path is copied only afterwards.
    ThrowawayFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "orcwatch-balance-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    // The overload taking an error code keeps remove_all from throwing on a file system error,
    // since an exception leaving a destructor would end the process. An empty path means there is
    // nothing to remove.
    ~ThrowawayFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // A copy would own the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A save in which the levels before `stage` are won at its difficulty, every level is won at the
// difficulties below it, and the game opens on the stage itself, as a start from the map would.
bool PrepareFreshSave(const std::filesystem::path& folder, const BalanceStage& stage, int levelCount) {
    // The store has to be installed before Prefs() is called below, so that the values land in the
    // file of this folder.
    PreferenceStore::Install(PreferenceStore::Open(folder / DataDirectory::kPrefsFileName));
    game::LevelsResultsData results;
    const auto stars = [](Enums::LevelDifficulty d) {
        return game::Constants::MAX_STARS_COUNT_PER_DIFFICULTY[d];
    };
    for (const Enums::LevelDifficulty difficulty : Enums::GetEnumValues<Enums::LevelDifficulty>()) {
        if (difficulty > stage.difficulty)
            break;
        // For level 3 of a ten-level game, each lower difficulty gets stars on levels 1 to 10 and
        // the stage's own difficulty on levels 1 and 2. For level 1 the last bound is 0, so
        // nothing is marked at its own difficulty. The break above relies on the enum values being
        // listed in ascending order.
        const int last = difficulty < stage.difficulty ? levelCount : stage.level - 1;
        for (int level = 1; level <= last; ++level)
            results.SetStars(difficulty, level, stars(difficulty));
    }
    PreferenceStore& store = Prefs();
    store.SetString(game::SaveKey::PLAYER_PREFS_VER, game::LoadingSceneController::kPlayerPrefsVersion);
    store.SetString(game::SaveKey::LEVELS_RESULTS_DATA, results.ToJson());
    // Not a first start (which would open level 1 at Normal) but a start from the map, into the stage.
    store.SetInt(game::SaveKey::FIRST_LOAD, 1);
    store.SetInt(game::SaveKey::IS_LEVEL_ACTIVE, 1);
    // The save counts levels from 0 while a stage counts from 1, so level 3 is stored as 2.
    store.SetInt(game::SaveKey::CURRENT_LEVEL, stage.level - 1);
    store.SetInt(game::SaveKey::DIFFICULTY_LEVEL, static_cast<int>(stage.difficulty));
    // With ten levels, 3:Normal stores 2, but level 3 at a higher difficulty stores 10, because
    // every Normal level then counts as beaten.
    store.SetInt(game::SaveKey::NEXT_LEVEL_TO_BEAT,
                 stage.difficulty == Enums::LevelDifficulty::Normal ? stage.level - 1 : levelCount);
    // The flush must come before the store is uninstalled, as the session started next has to find
    // these values on disk. Its result tells the caller whether the save exists.
    const bool saved = store.FlushSync();
    PreferenceStore::Install(nullptr);
    return saved;
}

// Accepts plain digits only. strtoull alone would also take leading spaces and signs, and would
// wrap "-1" round to a huge number.
bool ParseWhole(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtoull reports overflow through errno but does not clear it on success, so an old error
    // would otherwise reject a good number. 18446744073709551616, one past the 64-bit maximum, is
    // refused here.
    errno = 0;
    out = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

}  // namespace

std::string BalanceRunName(const BalanceStage& stage, std::uint64_t seed) {
    return "level" + std::to_string(stage.level) + "-" + Enums::GetEnumName(stage.difficulty) + "-seed" +
           std::to_string(seed);
}

std::string BalanceStageText(const BalanceStage& stage) {
    return std::to_string(stage.level) + ":" + Enums::GetEnumName(stage.difficulty);
}

// Splits at the first colon, so "2:Epic" gives level 2 and the name "Epic". An empty level part
// fails in ParseWhole, and the limit of 1000 is checked before the narrowing cast to int.
std::optional<BalanceStage> ParseBalanceStage(const std::string& text) {
    const auto colon = text.find(':');
    std::uint64_t level = 0;
    if (colon == std::string::npos || !ParseWhole(text.substr(0, colon), level) || level < 1 || level > 1000)
        return std::nullopt;
    const auto difficulty = Enums::TryParseEnum<Enums::LevelDifficulty>(text.substr(colon + 1));
    if (!difficulty)
        return std::nullopt;
    return BalanceStage{static_cast<int>(level), *difficulty};
}

std::vector<std::string> BalanceRunArguments(const BalanceRunRequest& request) {
    std::string stages;
    for (const BalanceStage& stage : request.stages)
        stages += (stages.empty() ? "" : ",") + BalanceStageText(stage);
    char limit[32];
    // Seventeen significant digits bring a double back exactly when the child parses it;
    // std::to_string would keep only six decimals.
    std::snprintf(limit, sizeof limit, "%.17g", request.limitSeconds);
    std::vector<std::string> args = {"balance-run",
                                     "--seed",
                                     std::to_string(request.seed),
                                     "--carry",
                                     CarryName(request.carry),
                                     "--limit",
                                     limit,
                                     "--level-count",
                                     std::to_string(request.levelCount),
                                     "--stages",
                                     stages,
                                     "--runs-dir",
                                     request.runsDir.string()};
    if (request.data) {
        args.push_back("--data");
        args.push_back(request.data->string());
    }
    return args;
}

// Expects the arguments without the leading "balance-run" word that BalanceRunArguments puts
// first, since flags are read from index 0 in pairs with their values.
std::optional<BalanceRunRequest> ParseBalanceRunArguments(const std::vector<std::string>& args,
                                                          std::string& error) {
    BalanceRunRequest request;
    bool haveStages = false, haveRunsDir = false;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        std::uint64_t number = 0;
        // A known flag whose value fails its check falls through to the last branch and is
        // reported there, so "--limit 0" ends as an error and does not leave the default in place.
        // A repeated flag overwrites the earlier value, except --stages, which appends.
        if (flag == "--seed" && ParseWhole(value, number)) {
            request.seed = number;
        } else if (flag == "--carry" && (value == "fresh" || value == "campaign")) {
            request.carry = value == "fresh" ? BalanceCarry::Fresh : BalanceCarry::Campaign;
        } else if (flag == "--limit" && std::strtod(value.c_str(), nullptr) > 0) {
            request.limitSeconds = std::strtod(value.c_str(), nullptr);
        } else if (flag == "--level-count" && ParseWhole(value, number) && number >= 1 && number <= 1000) {
            request.levelCount = static_cast<int>(number);
        } else if (flag == "--stages") {
            std::size_t start = 0;
            // The comparison includes the end of the string so that an empty last piece is still
            // parsed and refused: "1:Normal," has length 9, and after its comma start is 9.
            // Without a trailing comma start moves one past the end and the loop stops.
            while (start <= value.size()) {
                const std::size_t comma = std::min(value.find(',', start), value.size());
                const auto stage = ParseBalanceStage(value.substr(start, comma - start));
                if (!stage) {
                    error = "--stages needs LEVEL:Difficulty,..., not '" + value + "'";
                    return std::nullopt;
                }
                request.stages.push_back(*stage);
                start = comma + 1;
            }
            haveStages = true;
        } else if (flag == "--runs-dir" && !value.empty()) {
            request.runsDir = value;
            haveRunsDir = true;
        } else if (flag == "--data" && !value.empty()) {
            request.data = value;
        } else {
            error = "balance-run does not take " + flag + " " + value;
            return std::nullopt;
        }
    }
    if (!haveStages || !haveRunsDir) {
        error = "balance-run needs --stages and --runs-dir";
        return std::nullopt;
    }
    // RunBalanceRequest takes the first stage of a fresh request to build the save, so this check
    // is what guarantees that there is one.
    if (request.carry == BalanceCarry::Fresh && request.stages.size() != 1) {
        error = "balance-run with a fresh carry plays one stage";
        return std::nullopt;
    }
    return request;
}

int RunBalanceRequest(const BalanceRunRequest& request) {
    // Declared before the session and the recorder so that it is destroyed after them on every
    // return path.
    const ThrowawayFolder folder;
    if (folder.Path().empty()) {
        std::fprintf(stderr, "orcwatch balance-run: no temporary folder could be made\n");
        return 1;
    }
    // A campaign carry skips this step and starts from an empty folder.
    if (request.carry == BalanceCarry::Fresh &&
        !PrepareFreshSave(folder.Path(), request.stages.front(), request.levelCount)) {
        std::fprintf(stderr, "orcwatch balance-run: the starting save could not be written\n");
        return 1;
    }
    Options options;
    options.headless = true;
    options.fast = true;
    options.autoplay = true;
    options.noAnalytics = true;
    options.seed = request.seed;
    options.dataDir = folder.Path().string();
    if (request.data)
        options.tablesDir = request.data->string();
    std::string error;
    auto session = Session::Start(options, error);
    if (!session) {
        std::fprintf(stderr, "orcwatch balance-run: %s\n", error.c_str());
        return 1;
    }
    BalanceRecorder recorder(request);
    HeadlessLoop loop;
    // The loop keeps a reference to the recorder, which therefore has to live until RunHeadless
    // returns.
    loop.until = [&recorder](World& world) { return recorder.Observe(world); };
    const int code = RunHeadless(
        *session,
        [](const std::string& line) {
            std::puts(line.c_str());
            // stdout is fully buffered when it goes to a pipe, so without the flush a reading
            // parent would get the status lines late and in blocks.
            std::fflush(stdout);
        },
        loop);
    session->Close(nullptr);
    session.reset();
    // A failed outcome file turns even a successful run into exit status 1; otherwise the status
    // of the loop is passed on.
    if (!recorder.Finish())
        return 1;
    return code;
}

}  // namespace orc::app
