#pragma once
// The numbered saves of a folder. Saves never overwrite each other: the next
// one is numbered one above the highest present, and the load list shows them
// in number order.
#include <filesystem>
#include <string>
#include <vector>

namespace saves {

struct SaveFile {
  int number = 0;
  std::string fileName;  // "Save" + number + ".sav"
};

/// The files of `folder` named "Save" + a number + ".sav", in number order; none for a missing folder.
std::vector<SaveFile> ListSaveFiles(const std::filesystem::path& folder);
/// "Save" + one above the highest number present + ".sav"; "Save0.sav" when there is none.
std::string NextSaveName(const std::filesystem::path& folder);

}  // namespace saves
