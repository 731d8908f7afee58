/*
 * Builds the argument list for Google Benchmark with the suite's defaults first and the user's
 * flags after them, so later ones win; pointersOf then exposes those strings as the char* array
 * that Initialize expects.
 */
#include "bench-arguments.h"

namespace bench {

std::vector<std::string> argumentsWithDefaults(int argc, char** argv, int repetitions)
{
    // argv[0] stays first, since Initialize reads it as the program name.
    std::vector<std::string> arguments{argv[0], "--benchmark_repetitions=" + std::to_string(repetitions),
                                       "--benchmark_enable_random_interleaving=true",
                                       "--benchmark_report_aggregates_only=true"};
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

std::vector<char*> pointersOf(std::vector<std::string>& arguments)
{
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    return pointers;
}

}  // namespace bench
