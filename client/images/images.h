#pragma once

namespace lumidesk {

// Registers the resource images (":/images/..."). Idempotent.
void initImages();

}  // namespace lumidesk
