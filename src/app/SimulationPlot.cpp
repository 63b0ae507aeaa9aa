/*
 * Draws a simulation summary as a bar chart of outcomes above a bar chart of state times, then
 * saves it as a PNG. Canvas holds the whole picture in memory as RGB bytes, and both charts are
 * built from its two operations, filled rectangles and text, where text itself ends up as
 * rectangles. DrawSimulationPlot sizes the canvas from the number of states, lets each chart draw
 * from its own top edge, and touches the file only at the end.
 */
#include "app/SimulationPlot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

// stb's writer and font are compiled into this unit alone (static), so they
// cannot meet the window's screenshot writer at link time.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image_write.h>

namespace app {

namespace {
constexpr int kWidth = 960;
constexpr int kTextScale = 2;
/// States shown in the occupancy chart, the most time first.
constexpr std::size_t kStatesShown = 24;

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kPaper{250, 250, 247}, kInk{30, 30, 30}, kGrid{215, 215, 210};
// Indexed by position in SimulationOutcomes(), so the two lists must keep the same order, and a
// new outcome needs a colour here too.
constexpr Rgb kOutcomeColours[] = {{70, 150, 80}, {150, 60, 140}, {200, 60, 50}, {120, 120, 130}, {40, 40, 40}};
constexpr Rgb kStateColour{70, 110, 180};

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 3)) {
    Fill(0, 0, width, height, kPaper);
  }

  void Fill(int x0, int y0, int x1, int y1, Rgb colour) {
    // Clamping lets callers draw partly or wholly off the canvas without writing outside the
    // pixels. The right and bottom edges are exclusive, so an empty or reversed rectangle draws
    // nothing.
    x0 = std::clamp(x0, 0, width_);
    x1 = std::clamp(x1, 0, width_);
    y0 = std::clamp(y0, 0, height_);
    y1 = std::clamp(y1, 0, height_);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Rows lie one after another at three bytes a pixel: with a width of 960, pixel (2, 1)
        // starts at byte (960 + 2) * 3 = 2886.
        uint8_t* p = &pixels_[static_cast<std::size_t>((y * width_ + x) * 3)];
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
      }
  }

  // stb_easy_font makes axis-aligned quads of 4 vertices (x, y, z, colour).
  void Text(int x, int y, const std::string& text) {
    // Sized by text length, because stb_easy_font stops adding quads when the buffer is full and
    // the end of a long text would be lost.
    std::vector<char> buffer(text.size() * 300 + 64);
    const int quads = stb_easy_font_print(0.0f, 0.0f, const_cast<char*>(text.c_str()), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size()));
    const auto* v = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
      // A vertex is 16 bytes, the room of four floats, so a quad spans 16 floats and its third
      // vertex, diagonal to the first, begins at float 8. Those two corners are enough for Fill.
      const float* a = v + q * 16;       // the first corner
      const float* c = v + q * 16 + 8;   // the opposite corner
      Fill(x + static_cast<int>(a[0]) * kTextScale, y + static_cast<int>(a[1]) * kTextScale,
           x + static_cast<int>(c[0]) * kTextScale, y + static_cast<int>(c[1]) * kTextScale, kInk);
    }
  }

  bool Write(const std::string& file) const {
    return stbi_write_png(file.c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
  }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", 100.0 * share);
  return text;
}

void OutcomeBars(Canvas& canvas, const SimulationSummary& s, int top) {
  canvas.Text(20, top, "Outcomes of " + std::to_string(s.games) + " bot games on " + s.difficulty);
  const int base = top + 250, barWidth = 120, gap = 60, left = 60;
  // Starting at 1 keeps the division below valid when there are no games.
  int most = 1;
  for (const auto& [outcome, count] : s.outcomes) most = std::max(most, count);
  canvas.Fill(left - 10, base, left + 5 * (barWidth + gap), base + 2, kGrid);
  const auto& outcomes = SimulationOutcomes();
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    const auto it = s.outcomes.find(outcomes[i]);
    const int count = it == s.outcomes.end() ? 0 : it->second;
    const int x = left + static_cast<int>(i) * (barWidth + gap);
    // The commonest outcome gets the full 200 pixels and the others scale to it: with counts of 30
    // and 12 the bars are 200 and 12 * 200 / 30 = 80 pixels high.
    const int height = count * 200 / most;
    canvas.Fill(x, base - height, x + barWidth, base, kOutcomeColours[i]);
    canvas.Text(x, base - height - 22, std::to_string(count));
    canvas.Text(x, base + 10, outcomes[i]);
  }
}

void StateOccupancy(Canvas& canvas, const SimulationSummary& s, int top) {
  std::vector<std::pair<std::string, double>> rows(s.stateSeconds.begin(), s.stateSeconds.end());
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  double total = 0.0;
  for (const auto& row : rows) total += row.second;
  canvas.Text(20, top, "Her state occupancy on " + s.difficulty + " (share of the summed game time)");
  const int left = 280, barMax = 520, rowHeight = 24;
  const double most = rows.empty() ? 1.0 : rows.front().second;
  for (std::size_t i = 0; i < rows.size() && i < kStatesShown; ++i) {
    const int y = top + 36 + static_cast<int>(i) * rowHeight;
    // Bar lengths are relative to the longest state, while the printed percentage is relative to
    // the total of all states, including those past kStatesShown that get no row.
    const int length = most > 0.0 ? static_cast<int>(rows[i].second / most * barMax) : 0;
    canvas.Text(20, y, rows[i].first);
    canvas.Fill(left, y, left + length, y + rowHeight - 6, kStateColour);
    canvas.Text(left + length + 8, y, Percent(total > 0.0 ? rows[i].second / total : 0.0));
  }
}
}  // namespace

bool DrawSimulationPlot(const std::string& file, const SimulationSummary& summary) {
  const std::size_t states = std::min(summary.stateSeconds.size(), kStatesShown);
  // The 24 here must equal rowHeight in StateOccupancy, and 360 the top passed to it. Rows begin
  // 36 pixels below that top, so the 60 leaves 24 pixels free under the last row.
  Canvas canvas(kWidth, 360 + 60 + static_cast<int>(states) * 24);
  OutcomeBars(canvas, summary, 20);
  StateOccupancy(canvas, summary, 360);
  return canvas.Write(file);
}

}  // namespace app
