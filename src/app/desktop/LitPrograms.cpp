/*
 * Hands out the scene shader in variants that differ only in their number of light slots. Init
 * keeps the sources and builds the fullest variant, BeginView records what one view shares, and
 * Use then picks, builds if needed, binds and updates a variant for each surface. A view counter
 * compared with each variant's viewSet tells whether its view uniforms are stale. Init has to
 * succeed first, since the fullest variant is the fallback for the others.
 */
#include "app/desktop/LitPrograms.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace app {

namespace {
std::string FragmentSource(const std::string& body, int rounds, int spots) {
  return "#version 330 core\n#define ROUND_LIGHTS " + std::to_string(rounds) + "\n#define SPOT_LIGHTS " + std::to_string(spots) +
         "\n" + body;
}

// Spots vary fastest: 2 rounds and 1 spot give 2 * 2 + 1 = 5, and the fullest, 4 and 1, gives 9,
// the last of the 10 places.
int Index(int rounds, int spots) { return rounds * (LitPrograms::kSpotLights + 1) + spots; }
}  // namespace

bool LitPrograms::Init(const char* vertexSource, const char* fragmentBody, std::string& error) {
  vertex_ = vertexSource;
  fragmentBody_ = fragmentBody;
  return Build(variants_[Index(kRoundLights, kSpotLights)], kRoundLights, kSpotLights, error);
}

bool LitPrograms::Build(Variant& variant, int rounds, int spots, std::string& error) {
  auto program = std::make_unique<GlProgram>();
  if (!program->Build(vertex_.c_str(), FragmentSource(fragmentBody_, rounds, spots).c_str(), error)) return false;
  DrawUniforms& at = variant.at;
  at.model = program->Uniform("uModel");
  at.normalMatrix = program->Uniform("uNormalMatrix");
  at.color = program->Uniform("uColor");
  at.emission = program->Uniform("uEmission");
  at.mapping = program->Uniform("uMapping");
  at.repeat = program->Uniform("uRepeat");
  // The location of element 0 is what an upload of the whole array needs. In a variant without
  // such slots it is -1, which GL ignores.
  at.roundPosition = program->Uniform("uRoundPosition[0]");
  at.roundColor = program->Uniform("uRoundColor[0]");
  at.spotPosition = program->Uniform("uSpotPosition[0]");
  at.spotDirection = program->Uniform("uSpotDirection[0]");
  at.spotColor = program->Uniform("uSpotColor[0]");
  at.unlit = program->Uniform("uUnlit");
  // Uniforms go to the current program, so it is bound here; Use binds it again because current_
  // does not name it yet.
  program->Use();
  program->Set("uSurface", 0);
  variant.program = std::move(program);
  variant.viewSet = -1;
  return true;
}

void LitPrograms::BeginView(const View& view) {
  view_ = view;
  ++viewNumber_;
  // Other code may bind its own program between views, so the next Use must bind again.
  current_ = nullptr;
}

void LitPrograms::SetView(Variant& variant) const {
  GlProgram& program = *variant.program;
  program.Set("uViewProjection", view_.viewProjection);
  program.Set("uEye", view_.eye);
  program.Set("uAmbient", view_.ambient);
  program.Set("uNight", view_.night);
  program.Set("uFog", view_.fog);
  program.Set("uFogColor", view_.fogColor);
  variant.viewSet = viewNumber_;
}

const LitPrograms::DrawUniforms& LitPrograms::Use(int rounds, int spots) {
  rounds = std::clamp(rounds, 0, kRoundLights);
  spots = std::clamp(spots, 0, kSpotLights);
  Variant* variant = &variants_[Index(rounds, spots)];
  if (!variant->program) {
    std::string error;
    if (!Build(*variant, rounds, spots, error)) {
      // Said once: the variant stays unbuilt and every later call takes the fullest, whose empty slots add nothing.
      engine::Log::Warning("kurune: the scene shader for " + std::to_string(rounds) + " lamps and " + std::to_string(spots) +
                           " spots does not build (" + error + "); surfaces so lit take the shader for every slot");
      // An unlinked program marks the variant as tried: the pointer is no longer null, so it is
      // not built again, and valid() is false.
      variant->program = std::make_unique<GlProgram>();
    }
  }
  if (!variant->program->valid()) variant = &variants_[Index(kRoundLights, kSpotLights)];
  if (variant != current_) {
    variant->program->Use();
    current_ = variant;
  }
  // This must follow the binding above, as SetView writes to the current program.
  if (variant->viewSet != viewNumber_) SetView(*variant);
  return variant->at;
}

}  // namespace app
