// make_sprites ASSETS_DIR: draws every sprite the game loads by name and writes
// it as ASSETS_DIR/<name>.png. The output depends on nothing but this code, so
// running it again gives the same files.
#include <cstdio>
#include <filesystem>

#include "Sprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sprites ASSETS_DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  int written = 0, failed = 0;
  for (const auto& book : {sprites::ItemIcons(), sprites::OilGauge(), sprites::BatteryGauge(), sprites::HudPictures(),
                           sprites::TouchPictures(), sprites::AppIcons(), sprites::BoardDigits(),
                           sprites::LoadingPictures()}) {
    for (const sprites::Recipe& recipe : book) {
      sprites::Canvas canvas(recipe.width, recipe.height, recipe.scale);
      recipe.draw(canvas);
      const std::filesystem::path file = root / (recipe.name + ".png");
      if (canvas.WritePng(file)) {
        ++written;
      } else {
        std::fprintf(stderr, "make_sprites: cannot write %s\n", file.string().c_str());
        ++failed;
      }
    }
  }
  std::printf("make_sprites: %d sprites written under %s\n", written, root.string().c_str());
  return failed == 0 ? 0 : 1;
}
