#pragma once

namespace skin {

// The program's widget style.
struct Style {
    // The "Fusion" style for the whole application.
    static void Talvix();
};

}  // namespace skin
