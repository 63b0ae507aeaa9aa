// The digits the letters puzzle hangs on the classroom boards: a chalk digit
// on a slate slot, drawn with strokes so that it reads from across the room.
#include <string>

#include "Sprites.h"

namespace sprites {
namespace {

constexpr Colour kSlate{0.13f, 0.22f, 0.17f, 1.0f};
constexpr Colour kChalk{0.93f, 0.93f, 0.86f, 1.0f};
constexpr float kChalkStroke = 13.0f;

/// The strokes of a digit in a 128 x 160 slot.
std::vector<std::vector<Vec>> Strokes(int digit) {
  switch (digit) {
    case 0: return {{{64, 24}, {34, 40}, {28, 80}, {34, 120}, {64, 136}, {94, 120}, {100, 80}, {94, 40}, {64, 24}}};
    case 1: return {{{44, 48}, {70, 24}, {70, 136}}, {{46, 136}, {94, 136}}};
    case 2: return {{{32, 50}, {48, 28}, {76, 24}, {96, 44}, {92, 72}, {30, 136}, {100, 136}}};
    case 3: return {{{32, 34}, {60, 24}, {92, 38}, {90, 66}, {60, 78}}, {{60, 78}, {94, 92}, {96, 120}, {64, 136}, {30, 126}}};
    case 4: return {{{82, 136}, {82, 24}, {26, 102}, {104, 102}}};
    case 5: return {{{96, 26}, {38, 26}, {34, 74}, {66, 66}, {96, 84}, {96, 118}, {66, 136}, {30, 126}}};
    case 6: return {{{90, 30}, {58, 26}, {34, 54}, {30, 104}, {50, 134}, {82, 134}, {98, 108}, {86, 80}, {56, 76}, {32, 96}}};
    case 7: return {{{28, 26}, {100, 26}, {52, 136}}};
    case 8:
      return {{{64, 78}, {36, 62}, {38, 34}, {64, 24}, {90, 34}, {92, 62}, {64, 78}, {32, 98}, {36, 126}, {64, 136}, {92, 126},
               {96, 98}, {64, 78}}};
    default: return {{{96, 64}, {72, 80}, {40, 72}, {34, 42}, {58, 24}, {88, 30}, {98, 60}, {92, 110}, {64, 136}, {36, 130}}};
  }
}

void BoardDigit(Canvas& c, int digit) {
  c.Fill(Box({64, 80}, {64, 80}, 6.0f), kSlate);
  for (const auto& stroke : Strokes(digit)) c.Fill(Polyline(stroke, kChalkStroke), kChalk);
}

}  // namespace

std::vector<Recipe> BoardDigits() {
  std::vector<Recipe> digits;
  for (int d = 0; d < 10; ++d) digits.push_back({"Digits/" + std::to_string(d), 128, 160, [d](Canvas& c) { BoardDigit(c, d); }});
  return digits;
}

}  // namespace sprites
