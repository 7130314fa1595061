#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace orc::app {

// `orcwatch balance ...` (the arguments after "balance"): plays the plan's runs in child
// processes of this program, `--jobs` at a time, shows the progress on `err`, writes the CSVs and
// prints the summary table on `out`. 0 when every run went through, 2 for a command line, a
// level or a table folder that is wrong, 1 when a run or the plots failed.
int RunBalanceCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// `orcwatch balance-run ...`: one child's share of the runs.
int RunBalanceChild(const std::vector<std::string>& args);

}  // namespace orc::app
