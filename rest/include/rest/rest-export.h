#pragma once

// Everything that the request layer offers its users carries default
// visibility; the rest of the library stays hidden.
#define REST_API __attribute__((visibility("default")))
