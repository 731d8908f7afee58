#pragma once

#include <string>
#include <vector>

namespace bench {

// The command line of a benchmark program with the suite's defaults in
// front of its own flags: `repetitions` repetitions in random order,
// reported by their statistics, which make ratios worth reading on a shared
// machine. Flags on the command line come later and win.
std::vector<std::string> argumentsWithDefaults(int argc, char** argv, int repetitions);

// Pointers to `arguments`, as main() takes them (they live as long as
// `arguments` is left alone).
std::vector<char*> pointersOf(std::vector<std::string>& arguments);

}  // namespace bench
