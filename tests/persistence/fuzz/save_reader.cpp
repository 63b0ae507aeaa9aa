// Any bytes as a save file, read plain or encrypted (the first byte chooses):
// the reader must refuse or load, never crash, and what it loads is JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"

using Corvane::JsonManager::JsonManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  engine::Log::SetPrinting(false);
  JsonManager::cipherKey = "0123456789abcdef";
  JsonManager::enableEncryption = (data[0] & 1) != 0;
  const std::filesystem::path file = fuzz::RunFolder() / "Save0.sav";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  JsonManager::fullPath = file.string();
  const std::optional<std::string> text = JsonManager::DeserializeJsonData();
  if (text && JsonManager::Json(*text).is_discarded()) std::abort();
  return 0;
}
