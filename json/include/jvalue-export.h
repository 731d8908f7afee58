#pragma once

// Everything that libjvalue offers its users carries default visibility;
// the rest of the library stays hidden.
#define JVALUE_API __attribute__((visibility("default")))
