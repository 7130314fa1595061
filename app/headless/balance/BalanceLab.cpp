/*
 * Measures level balance by starting this same program again as child processes and summing up the
 * files they leave behind. A parsed plan becomes stages (level and difficulty), the stages become
 * jobs per seed and table set, and a polling loop keeps the allowed number of children running.
 * Parent and child share no memory: a request travels as command line arguments, and results come
 * back as files in the set's `runs` folder. What is wrong with the tables, levels or folders is
 * thrown as a Refusal before the first child starts and ends in status 2. Later troubles are
 * gathered as text, printed at the end, and give status 1.
 */
#include "app/headless/balance/BalanceLab.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "app/headless/AutoplayReport.h"
#include "app/headless/GameFiles.h"
#include "app/headless/Session.h"
#include "app/headless/balance/BalancePlan.h"
#include "app/headless/balance/BalanceRun.h"
#include "app/headless/balance/BalanceSummary.h"
#include "game/core/catalogue/CatalogueLoader.h"

// Passed to both posix_spawn calls, so the children and the plotting script inherit this process's
// environment.
extern char** environ;

namespace orc::app {
namespace {

namespace fs = std::filesystem;
using game::Enums;
using Clock = std::chrono::steady_clock;

constexpr const char* kPlotScript = "balance_plots.sh";

// A wrong command line or table folder: said once, exit status 2.
struct Refusal {
    std::string message;
};

// One set of tables measured: its folder and where its results go.
struct TableSet {
    std::optional<fs::path> data;  // absent: the shipped tables
    // Filled in either way, from the option or from the installed files; this is the folder the
    // children are told to load.
    fs::path tables;
    // The plan's own folder, or its `a` or `b` subfolder when two sets are compared.
    fs::path out;
    std::string label;
};

// One child process to start.
struct Job {
    BalanceRunRequest request;
    // Receives both the standard output and the standard error of the child, and is named in
    // failure messages.
    fs::path log;
};

// The kernel's link to the running binary, so the children are the same build whatever the working
// directory or the name it was called by. An unreadable link gives an empty path, and the starts
// then fail and are reported.
fs::path ThisExecutable() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

// Loads the tables with the catalogue's checks and returns the level numbers they hold.
std::vector<int> CheckTables(const fs::path& folder, const std::string& flag) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw Refusal{flag + " '" + folder.string() + "' is not a folder"};
    // Loading here first turns a broken table into one message instead of a failure from each
    // child.
    const game::CatalogueLoadResult loaded = game::LoadGameCatalogue(folder);
    if (!loaded.Succeeded())
        throw Refusal{"the tables in '" + folder.string() + "' do not load: " + loaded.error->Message()};
    std::vector<int> levels;
    // The ids serve as level numbers: Run compares them between two sets and uses them when the
    // plan names no levels.
    for (const auto& [id, level] : loaded.catalogue->levelDataDictionary)
        levels.push_back(id);
    return levels;
}

// Makes `runs` and `logs` under the set's folder and insists that `runs` is empty.
void PrepareOut(const fs::path& out) {
    std::error_code error;
    fs::create_directories(out / "runs", error);
    if (error || !fs::is_directory(out / "runs"))
        throw Refusal{"--out '" + out.string() + "' cannot be made into a folder (" + error.message() + ")"};
    // Progress is counted from the result files in this folder, so leftovers would be taken for
    // finished runs of this plan.
    if (!fs::is_empty(out / "runs", error))
        throw Refusal{
            "--out '" + out.string() +
            "' already holds the runs of an earlier balance run; choose another folder or empty it"};
    // Start creates the log file but not its folder, so the folder has to exist before the first
    // job.
    fs::create_directories(out / "logs", error);
}

std::vector<BalanceStage> StagesOf(const BalancePlan& plan) {
    // The order the bot's campaign reaches them: every level at one difficulty, then the next.
    std::vector<BalanceStage> stages;
    // Levels 1 and 2 at Normal and Epic give 1 Normal, 2 Normal, 1 Epic, 2 Epic.
    for (const Enums::LevelDifficulty difficulty : plan.difficulties) {
        for (const int level : plan.levels)
            stages.push_back({level, difficulty});
    }
    return stages;
}

// Splits one table set's work into child processes. With 5 stages and 4 seeds, campaign carry
// makes 4 jobs of 5 stages each, and fresh carry makes 20 jobs of one stage; both come to 20 runs.
std::vector<Job> JobsFor(const BalancePlan& plan, const TableSet& set,
                         const std::vector<BalanceStage>& stages, int levelCount) {
    std::vector<Job> jobs;
    const auto request = [&](std::uint64_t seed, std::vector<BalanceStage> share) {
        BalanceRunRequest r;
        r.seed = seed;
        r.carry = plan.carry;
        r.limitSeconds = plan.limitSeconds;
        // The number of levels in the tables, not the number the plan picked.
        r.levelCount = levelCount;
        r.stages = std::move(share);
        r.runsDir = set.out / "runs";
        r.data = set.tables;
        return r;
    };
    for (const std::uint64_t seed : plan.seeds) {
        if (plan.carry == BalanceCarry::Campaign) {
            // All stages of a seed stay in one child, because each starts from the state the same
            // campaign had on reaching it.
            jobs.push_back({request(seed, stages),
                            set.out / "logs" / ("campaign-seed" + std::to_string(seed) + ".log")});
            continue;
        }
        // Fresh stages do not depend on each other, so each gets its own process and log and they
        // can run side by side.
        for (const BalanceStage& stage : stages)
            jobs.push_back(
                {request(seed, {stage}), set.out / "logs" / (BalanceRunName(stage, seed) + ".log")});
    }
    return jobs;
}

// Starts the program itself on a job, its output going to the job's log. -1 when it cannot start.
pid_t Start(const fs::path& program, const Job& job) {
    std::vector<std::string> args = BalanceRunArguments(job.request);
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    // argv points into the strings of `args`, so `args` must neither change nor go away before the
    // spawn call returns.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // The argument array has to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty standard input a child cannot take keystrokes from the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, job.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must come after the log is opened as standard output: it copies that descriptor, so both
    // streams end up in one file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, 0 for success. With no attributes given, the
    // child stays in this process group, which is how Ctrl+C at the terminal reaches it.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// Counts finished runs by their result files rather than by ended processes, so the progress moves
// while a campaign child is still working through its stages. A folder that cannot be read adds
// nothing.
std::size_t OutcomesWritten(const std::vector<TableSet>& sets) {
    std::size_t count = 0;
    for (const TableSet& set : sets) {
        std::error_code error;
        for (fs::directory_iterator it(set.out / "runs", error), end; !error && it != end;
             it.increment(error)) {
            // The sample files (`.csv`) and outcomes still being written (`.result.partial`) do
            // not end this way and are left out.
            if (it->path().string().ends_with(".result.csv"))
                ++count;
        }
    }
    return count;
}

std::string Elapsed(double seconds) {
    return AutoplayReport::Clock(seconds);
}

// Runs every job, `jobs` at a time, and shows how far it has got. Returns the jobs that failed.
std::vector<std::string> RunJobs(const std::vector<Job>& all, int parallel, std::size_t totalRuns,
                                 const std::vector<TableSet>& sets, std::FILE* err) {
    const fs::path program = ThisExecutable();
    std::vector<std::string> failures;
    // Holds pointers into `all`, which therefore must stay unchanged until the loop is over.
    std::map<pid_t, const Job*> running;
    std::size_t next = 0;
    const auto started = Clock::now();
    const bool terminal = ::isatty(::fileno(err)) != 0;
    // A count that cannot occur, so the first call prints even with 0 runs done.
    std::size_t shown = static_cast<std::size_t>(-1);
    auto lastShown = started;
    const auto show = [&](bool force) {
        const std::size_t done = OutcomesWritten(sets);
        const auto now = Clock::now();
        // On a terminal the line is also renewed once a second to keep the elapsed time moving; in
        // a file or pipe a line is added only when the count changes.
        if (!force && done == shown && (!terminal || now - lastShown < std::chrono::seconds(1)))
            return;
        shown = done;
        lastShown = now;
        const double elapsed = std::chrono::duration<double>(now - started).count();
        std::string line = "[balance] " + std::to_string(done) + "/" + std::to_string(totalRuns) +
                           " runs done, " + Elapsed(elapsed) + " elapsed";
        // Average wall time per finished run times the runs left: 20 of 100 done after 60 s gives
        // 60 / 20 * 80 = 240 s. Parallel running is already contained in the elapsed time.
        if (done > 0 && done < totalRuns)
            line += ", about " +
                    Elapsed(elapsed / static_cast<double>(done) * static_cast<double>(totalRuns - done)) +
                    " left";
        // The carriage return rewrites the same line, and padding to 70 columns covers the remains
        // of a longer one.
        if (terminal)
            std::fprintf(err, "\r%-70s", line.c_str());
        else
            std::fprintf(err, "%s\n", line.c_str());
        std::fflush(err);
    };
    // Goes on until nothing is left to start and the last child has been collected, also after a
    // stop request.
    while (next < all.size() || !running.empty()) {
        // Ctrl+C reaches the runs too: they write what they measured and end; none is started after.
        if (TerminationRequested() && next < all.size()) {
            failures.push_back("stopped before " + std::to_string(all.size() - next) + " of " +
                               std::to_string(all.size()) + " runs could start");
            // Ends the starting for good and keeps the message above from being added again on the
            // next pass.
            next = all.size();
        }
        while (next < all.size() && static_cast<int>(running.size()) < parallel) {
            const Job& job = all[next++];
            const pid_t pid = Start(program, job);
            if (pid < 0)
                failures.push_back("a run could not be started (" + job.log.string() + ")");
            else
                running[pid] = &job;
        }
        // WNOHANG returns at once when no child has ended, which leaves room to update the
        // progress.
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, WNOHANG);
        if (ended > 0) {
            if (const auto it = running.find(ended); it != running.end()) {
                if (WIFSIGNALED(status))
                    failures.push_back("a run was ended by signal " + std::to_string(WTERMSIG(status)) +
                                       "; see " + it->second->log.string());
                else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    failures.push_back("a run failed with status " + std::to_string(WEXITSTATUS(status)) +
                                       "; see " + it->second->log.string());
                running.erase(it);
            }
            // Skips the pause, so the freed place is filled and other ended children are collected
            // right away.
            continue;
        }
        show(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Forced, so the final count appears even if it has not changed since the last line.
    show(true);
    // Leaves the rewritten line, so that what is printed next starts on its own.
    if (terminal)
        std::fputc('\n', err);
    return failures;
}

// Beside the installed tables, else in the source tree the program was built from.
fs::path PlotScript() {
    std::string ignored;
    const GameFiles files = GameFiles::ForThisProgram(ignored);
    std::vector<fs::path> candidates;
    if (files.Found())
        candidates.push_back(files.root / "scripts" / kPlotScript);
    candidates.push_back(fs::path(ORC_SOURCE_DIR) / "scripts" / kPlotScript);
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    // An empty path tells Plot that neither place has the script.
    return {};
}

// Draws the charts of one set's results; false when the script is missing or fails.
bool Plot(const fs::path& out, std::FILE* err) {
    const fs::path script = PlotScript();
    if (script.empty()) {
        std::fprintf(err, "orcwatch balance: the plotting script %s is not installed\n", kPlotScript);
        return false;
    }
    // Run through the shell, so the script file needs no execute permission; the results folder is
    // its only argument.
    std::vector<std::string> args = {"/bin/sh", script.string(), out.string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Waiting without a time limit holds up no run: RunJobs has collected its children before any
    // plot is drawn.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Carries out a parsed plan from the table checks to the summary and returns the exit status. The
// order matters: tables, then levels, then folders, and only then the children.
int Run(const BalancePlan& given, std::FILE* out, std::FILE* err) {
    BalancePlan plan = given;
    std::string error;
    // The error text is used only when --data is absent and the installed files were not found.
    const GameFiles files = GameFiles::ForThisProgram(error);
    std::vector<TableSet> sets;
    TableSet base;
    base.data = plan.data;
    if (plan.data) {
        base.tables = *plan.data;
    } else if (files.Found()) {
        base.tables = files.Data();
    } else {
        throw Refusal{error};
    }
    base.label = plan.data ? plan.data->string() : "the shipped tables";
    const std::vector<int> levels = CheckTables(base.tables, "--data");
    base.out = plan.compare ? plan.out / "a" : plan.out;
    sets.push_back(base);
    if (plan.compare) {
        TableSet other;
        other.data = plan.compare;
        other.tables = *plan.compare;
        other.label = plan.compare->string();
        other.out = plan.out / "b";
        // Both sets play the same stages and are compared with each other, so their level lists
        // have to be equal.
        if (CheckTables(other.tables, "--compare") != levels)
            throw Refusal{"--compare '" + plan.compare->string() + "' holds other levels than " + base.label};
        sets.push_back(other);
    }
    // An empty list means every level, which can be filled in only now that the tables have been
    // read.
    if (plan.levels.empty())
        plan.levels = levels;
    for (const int level : plan.levels) {
        if (std::find(levels.begin(), levels.end(), level) == levels.end())
            throw Refusal{"there is no level " + std::to_string(level) + "; the tables hold levels 1 to " +
                          std::to_string(levels.size())};
    }
    // Done after the table and level checks, so a command refused by those leaves no folders
    // behind.
    for (const TableSet& set : sets)
        PrepareOut(set.out);

    const std::vector<BalanceStage> stages = StagesOf(plan);
    std::vector<Job> jobs;
    for (const TableSet& set : sets) {
        std::vector<Job> share = JobsFor(plan, set, stages, static_cast<int>(levels.size()));
        jobs.insert(jobs.end(), share.begin(), share.end());
    }
    // Counts runs, not processes, to match the result files: 5 stages, 4 seeds and 2 sets make 40
    // runs, though campaign carry starts only 8 children.
    const std::size_t totalRuns = stages.size() * plan.seeds.size() * sets.size();
    std::fprintf(err,
                 "[balance] %zu runs (%zu levels x %zu difficulties x %zu seeds%s), %s carry, %d at once\n",
                 totalRuns, plan.levels.size(), plan.difficulties.size(), plan.seeds.size(),
                 sets.size() > 1 ? " x 2 table sets" : "", CarryName(plan.carry), plan.jobs);
    std::vector<std::string> failures = RunJobs(jobs, plan.jobs, totalRuns, sets, err);
    // A stopped measurement gets no summary, comparison or plots; its files stay where they are.
    if (TerminationRequested()) {
        for (const std::string& failure : failures)
            std::fprintf(err, "orcwatch balance: %s\n", failure.c_str());
        std::fprintf(err, "orcwatch balance: stopped; the runs so far are in %s\n",
                     plan.out.string().c_str());
        return 1;
    }

    std::vector<std::vector<BalanceSummaryRow>> summaries;
    for (const TableSet& set : sets) {
        std::string why;
        std::vector<BalanceSummaryRow> rows = SummariseRuns(set.out / "runs", stages, plan.seeds, why);
        // A set without rows is reported and passed over. It adds no summary, so the comparison
        // below is skipped as well.
        if (rows.empty()) {
            failures.push_back(why);
            continue;
        }
        if (!WriteSummaryCsv(set.out / "summary.csv", rows))
            failures.push_back("cannot write " + (set.out / "summary.csv").string());
        if (!WritePlotTables(set.out, set.out / "runs", stages, plan.seeds, why))
            failures.push_back(why);
        if (sets.size() > 1)
            std::fprintf(out, "\n%s (%s):\n\n", set.out.filename().c_str(), set.label.c_str());
        std::fprintf(out, "%s", SummaryMarkdown(rows).c_str());
        // The rows are moved away here, so nothing after this line may use them.
        summaries.push_back(std::move(rows));
        if (plan.plot && !Plot(set.out, err))
            failures.push_back("the plots of " + set.out.string() + " could not be drawn");
    }
    if (summaries.size() == 2) {
        std::fprintf(out, "\nA: %s, B: %s\n\n%s", sets[0].label.c_str(), sets[1].label.c_str(),
                     ComparisonMarkdown(summaries[0], summaries[1]).c_str());
        if (!WriteComparisonCsv(plan.out / "comparison.csv", summaries[0], summaries[1]))
            failures.push_back("cannot write " + (plan.out / "comparison.csv").string());
    }
    // Flushed before the failures are printed, so the tables come first when both streams go to
    // the same place.
    std::fflush(out);
    for (const std::string& failure : failures)
        std::fprintf(err, "orcwatch balance: %s\n", failure.c_str());
    return failures.empty() ? 0 : 1;
}

}  // namespace

int RunBalanceCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const BalancePlanParse parsed = ParseBalancePlan(args);
    if (!parsed.Ok()) {
        std::fprintf(err, "orcwatch balance: %s\nTry 'orcwatch balance --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.plan.help) {
        std::fputs(BalanceUsageText().c_str(), out);
        return 0;
    }
    // Has to precede the run, as RunJobs asks TerminationRequested on each pass to decide whether
    // to start more.
    InstallTerminationHandlers();
    try {
        return Run(parsed.plan, out, err);
    } catch (const Refusal& refusal) {
        std::fprintf(err, "orcwatch balance: %s\n", refusal.message.c_str());
        return 2;
    }
}

// The receiving end of Start: reads back the arguments built from the job's request. Under a
// balance run its standard error goes to the job's log.
int RunBalanceChild(const std::vector<std::string>& args) {
    std::string error;
    const auto request = ParseBalanceRunArguments(args, error);
    if (!request) {
        std::fprintf(stderr, "orcwatch balance-run: %s\n", error.c_str());
        return 2;
    }
    // Stopped from the terminal, a run still writes what it measured.
    InstallTerminationHandlers();
    return RunBalanceRequest(*request);
}

}  // namespace orc::app
