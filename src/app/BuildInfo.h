#pragma once
// What this program was built from. The build writes the definitions
// (BuildInfo.cpp.in): the project's version, and the commit when it was built
// from a git checkout.
#include <string>

namespace app {

extern const char* const kVersion;
/// The commit's short name, or empty when the sources were not a checkout.
extern const char* const kCommit;

/// "kurune 0.1.0 (commit 90b0ba5c1e2f)", or without the commit.
std::string VersionLine();

}  // namespace app
