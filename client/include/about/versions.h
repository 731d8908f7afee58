#pragma once

#include <string>
#include <vector>

// The versions of the program's own parts, as the about dialog lists them
// under "Client End": the client, the request layer and the Qt it runs on.
struct Versions {
    struct Version {
        Version(std::string name, std::string number, std::string date);

        std::string date;
        std::string name;
        std::string number;
    };

    Versions();
    ~Versions();

    Versions(const Versions&) = delete;
    Versions& operator=(const Versions&) = delete;

    // Owned.
    std::vector<Version*> collection;
};
