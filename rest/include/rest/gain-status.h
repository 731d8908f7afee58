#pragma once

namespace rest {

class Query;

// The exposure a module's auto algorithm works with, as the noise-reduction,
// edge-enhancement, filter and WDR modules report it: "gain" and
// "integration.time", each a number of its own (memory only).
struct GainStatus {
    double gain;
    double integrationTime;

    // Reads "gain" and then "integration.time" from the reply of `query`;
    // an absent key reads as 0.0.
    static void read(Query& query, GainStatus& status);
};

}  // namespace rest
