#pragma once

#include <string>

namespace lumidesk::test {

// The temporary folder that the whole test process runs in, as HOME and as
// working directory, from before its first global object is built (the
// program's globals read their home and working folders then). Each test
// runs in a folder of its own on top of it.
const std::string& processSandboxDir();

}  // namespace lumidesk::test
