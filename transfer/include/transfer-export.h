#pragma once

// Everything that the transfer library offers its users carries default
// visibility; the rest of the library stays hidden.
#define TRANSFER_API __attribute__((visibility("default")))
