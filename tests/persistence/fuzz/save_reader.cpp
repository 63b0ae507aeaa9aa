// Any bytes as a save file, read plain or encrypted (the first byte chooses):
// the reader must refuse or load, never crash, and what it loads is JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"

using Corvane::JsonManager::JsonManager;

namespace {
std::string FuzzFile() {
  static const std::string file = "/tmp/kurune-fuzz-save-" + std::to_string(::getpid()) + ".sav";
  return file;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  engine::Log::SetPrinting(false);
  JsonManager::cipherKey = "0123456789abcdef";
  JsonManager::enableEncryption = (data[0] & 1) != 0;
  {
    std::ofstream out(FuzzFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  JsonManager::fullPath = FuzzFile();
  const std::optional<std::string> text = JsonManager::DeserializeJsonData();
  if (text && JsonManager::Json(*text).is_discarded()) std::abort();
  return 0;
}
