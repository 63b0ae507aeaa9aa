#pragma once
// The built program run as a player runs it: from a folder of their own,
// without KURUNE_ASSETS, its output kept in a file.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/FileIO.h"

namespace apptest {

struct Outcome {
  int status = -1;
  std::string said;  // standard output and error
};

// Runs `program arguments` in `folder`; the XDG folders point into it, so nothing reaches the real home.
inline Outcome RunIn(const std::filesystem::path& folder, const std::string& program, const std::string& arguments) {
  const auto log = folder / "said.txt";
  const std::string home = (folder / "home").string();
  const std::string command = "cd " + folder.string() + " && env -u KURUNE_ASSETS HOME=" + home + " XDG_STATE_HOME=" + home +
                              "/state XDG_DATA_HOME=" + home + "/data " + program + " " + arguments + " > " + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, engine::ReadFile(log).value_or("")};
}

}  // namespace apptest
