#include "config/config.h"

// Built after the process has settled its home folder and working directory
// (priorities below 200 are free for that) and before the chip catalogue
// (201), which it outlives.
cfg::Config config __attribute__((init_priority(200)));
