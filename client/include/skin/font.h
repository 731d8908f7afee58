#pragma once

namespace skin {

// The program's font.
struct Font {
    // "Segoe UI" 10 pt for every widget class, with "DejaVu Sans" behind it
    // where Segoe UI is not installed (on Linux the style hint alone would
    // pick a monospaced face for the whole program).
    static void Talvix();
};

}  // namespace skin
