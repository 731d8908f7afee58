#pragma once

// Everything that libworkbase offers its users carries default visibility;
// the rest of the library stays hidden.
#define WORKBASE_API __attribute__((visibility("default")))
