// Any bytes as a settings file: the reader must end, never crash, and what it
// kept must write out as a file that reads back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/Corvane/Configuration/ConfigFormat.h"

using namespace Corvane::Configuration;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ConfigSections sections;
  std::vector<std::string> keys;
  ReadConfigText(text, sections, keys);

  // What was read survives a write and a read unchanged, in both file forms.
  for (bool blankLines : {true, false}) {
    ConfigSections again;
    std::vector<std::string> keysAgain;
    const ConfigReadResult result = ReadConfigText(WriteConfigText(sections, blankLines), again, keysAgain);
    if (!result.complete || again != sections) std::abort();
  }
  return 0;
}
