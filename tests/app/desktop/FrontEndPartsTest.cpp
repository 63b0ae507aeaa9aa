// The parts of the desktop front end that need no window.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../../engine/core/TempFolder.h"
#include "app/desktop/ControlBindings.h"
#include "app/desktop/FontSet.h"
#include "app/desktop/HudLayout.h"
#include "app/desktop/MeshLibrary.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SdlInput.h"
#include "app/desktop/SurfaceTextures.h"
#include "app/desktop/TextTextures.h"
#include "engine/core/FileIO.h"
#include "engine/render/Material.h"

using engine::KeyCode;

// Checks the front end's separate pieces by calling them directly: surface textures, window
// scaling, key and button bindings, text and font handling, primitive meshes and picture files.
// Most tests hand plain values to a function and compare the result, often over a table of cases.
// The SdlInput tests follow a fixed path instead: Handle collects made-up SDL events, BeginFrame
// opens a new frame on the engine's input, and Feed passes on what was collected. Tests that touch
// files work in a TempFolder of their own.
TEST(SurfaceTextures, AreChosenByTextureNameThenMaterialName) {
  struct Case {
    const char* name;
    app::SurfaceKind kind;
  };
  for (const Case& c : {Case{"FloorTiles", app::SurfaceKind::FloorTiles}, Case{"hall_floor", app::SurfaceKind::FloorTiles},
                        Case{"WallPlaster", app::SurfaceKind::WallPlaster}, Case{"ClassroomDoor", app::SurfaceKind::DoorWood},
                        Case{"LockerDoor", app::SurfaceKind::LockerMetal}, Case{"DeskWood", app::SurfaceKind::Wood},
                        Case{"Glass", app::SurfaceKind::Plain}}) {
    EXPECT_EQ(app::SurfaceFor(c.name), c.kind) << c.name;
  }
  engine::Material named("Wall");
  EXPECT_EQ(app::SurfaceFor(named), app::SurfaceKind::WallPlaster);
  named.setMainTexture("Locker_01");
  EXPECT_EQ(app::SurfaceFor(named), app::SurfaceKind::LockerMetal);
  EXPECT_EQ(app::MappingOf(app::SurfaceKind::FloorTiles), app::SurfaceMapping::World);
  EXPECT_EQ(app::MappingOf(app::SurfaceKind::DoorWood), app::SurfaceMapping::Object);
}

TEST(SurfaceTextures, AreTheSameEveryTimeAndShowAPattern) {
  for (auto kind : {app::SurfaceKind::FloorTiles, app::SurfaceKind::WallPlaster, app::SurfaceKind::DoorWood,
                    app::SurfaceKind::LockerMetal, app::SurfaceKind::Wood}) {
    const std::vector<uint8_t> texture = app::MakeSurfaceTexture(kind);
    // Four bytes for each pixel. A wrong size ends the test here, so the lowest and highest bytes
    // below are not read from an empty vector.
    ASSERT_EQ(texture.size(), static_cast<std::size_t>(app::kSurfaceTextureSize * app::kSurfaceTextureSize * 4));
    EXPECT_EQ(texture, app::MakeSurfaceTexture(kind));
    auto [low, high] = std::minmax_element(texture.begin(), texture.end());
    // Subtracting two uint8_t values is done in int, so the spread cannot wrap around.
    EXPECT_GT(*high - *low, 40) << "a flat texture for kind " << static_cast<int>(kind);
  }
  // Plain is a single opaque white pixel, not a full-sized texture.
  EXPECT_EQ(app::MakeSurfaceTexture(app::SurfaceKind::Plain), std::vector<uint8_t>(4, 255));
}

TEST(HudLayout, KeepsTheCanvas720UnitsTallAtAnyWindowSize) {
  struct Case {
    int w, h, canvasW;
    float scale;
  };
  // The scale is the window's height over 720, and the canvas width is the window's width over
  // that scale: 800x600 gives 600 / 720 = 0.833 and 800 / 0.833 = 960. A 0x0 window behaves as
  // 1x1, which keeps the scale above zero and the division valid.
  for (const Case& c : {Case{1280, 720, 1280, 1.0f}, Case{640, 360, 1280, 0.5f}, Case{1920, 1080, 1280, 1.5f},
                        Case{800, 600, 960, 600.0f / 720.0f}, Case{0, 0, 720, 1.0f / 720.0f}}) {
    app::HudLayout layout = app::HudLayout::ForWindow(c.w, c.h);
    EXPECT_EQ(layout.canvasHeight, 720);
    EXPECT_EQ(layout.canvasWidth, c.canvasW) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(layout.scale, c.scale);
  }
}

TEST(ControlBindings, HeldKeysPressTheNamedTouchButtons) {
  struct Case {
    std::set<KeyCode> keys;
    bool quickTime;
    std::set<std::string> buttons;
  };
  // The same inputs change meaning with the quick-time flag: Mouse1 zooms in normal play but
  // presses the right button in a quick-time event, and Mouse0 presses nothing until one is on.
  for (const Case& c : {Case{{KeyCode::LeftShift}, false, {"AccBtn"}}, Case{{KeyCode::E}, false, {"InteractBtn"}},
                        Case{{KeyCode::C, KeyCode::Escape}, false, {"CrouchBtn", "PauseBtn"}},
                        Case{{KeyCode::Mouse1}, false, {"ZoomBtn"}}, Case{{KeyCode::Mouse0, KeyCode::A}, false, {}},
                        Case{{KeyCode::Mouse0}, true, {"QuickLeftBtn"}}, Case{{KeyCode::D}, true, {"QuickRightBtn"}},
                        Case{{KeyCode::Mouse1, KeyCode::A}, true, {"QuickLeftBtn", "QuickRightBtn"}}}) {
    EXPECT_EQ(app::HeldTouchButtons(c.keys, c.quickTime), c.buttons);
  }
  // A diagonal keeps its full length on both axes and is not normalised, while opposite keys add
  // up to zero, as A and D do in the next line.
  EXPECT_EQ(app::KeyboardJoystick({KeyCode::W, KeyCode::D}, false), glm::vec2(1, 1));
  EXPECT_EQ(app::KeyboardJoystick({KeyCode::A, KeyCode::D, KeyCode::S}, false), glm::vec2(0, -1));
  EXPECT_EQ(app::KeyboardJoystick({KeyCode::A, KeyCode::W}, true), glm::vec2(0, 1)) << "A belongs to the quick-time button";
}

TEST(SdlKeys, MapOntoTheEnginesKeyCodes) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  for (const Case& c : {Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_1, KeyCode::Alpha1},
                        Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_SPACE, KeyCode::Space}, Case{SDLK_LSHIFT, KeyCode::LeftShift},
                        Case{SDLK_F11, KeyCode::F11}, Case{SDLK_KP_5, KeyCode::Keypad5}, Case{SDLK_KP_0, KeyCode::Keypad0},
                        Case{SDLK_UP, KeyCode::UpArrow}, Case{SDLK_DELETE, KeyCode::Delete}}) {
    // A key that maps to nothing gives an empty result, which differs from each expected code and
    // so fails here as well.
    EXPECT_EQ(app::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
  }
  EXPECT_FALSE(app::KeyFromSdl(SDLK_AUDIONEXT));
  EXPECT_FALSE(app::KeyFromSdl('A')) << "the engine names letters by their lower case only";
  EXPECT_EQ(app::KeyFromMouseButton(SDL_BUTTON_LEFT), KeyCode::Mouse0);
  EXPECT_EQ(app::KeyFromMouseButton(SDL_BUTTON_RIGHT), KeyCode::Mouse1);
}

namespace {
// The event starts zeroed, so it is not marked as a repeat and the fields left unset have a known
// value.
SDL_Event Key(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}
}  // namespace

TEST(SdlInput, ATapInsideOneFrameStillPressesAndReleases) {
  app::SdlInput hands;
  engine::Input input;
  const app::HudLayout layout = app::HudLayout::ForWindow(1280, 720);
  // E goes down and up before any frame begins. Both edges have to survive until Feed, or a quick
  // tap would be lost; W gets no release and so stands for a held key.
  hands.Handle(Key(SDLK_e, true), layout, 720);
  hands.Handle(Key(SDLK_e, false), layout, 720);
  hands.Handle(Key(SDLK_w, true), layout, 720);
  input.BeginFrame();
  hands.Feed(input, 0, 0.0);
  // All three hold in the same frame: E was pressed, was released, and is not down at its end. The
  // touch button bound to E reports the same two edges.
  EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::E));
  EXPECT_FALSE(input.GetKey(KeyCode::E));
  EXPECT_TRUE(input.GetButtonDown("InteractBtn"));
  EXPECT_TRUE(input.GetButtonUp("InteractBtn"));
  EXPECT_FLOAT_EQ(input.joystick().Vertical(), 1.0f);

  // A new frame without new events drops the edges of the last one but keeps the held state.
  input.BeginFrame();
  hands.Feed(input, 1, 0.016);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(input.GetKey(KeyCode::W)) << "a held key stays held";
}

TEST(SdlInput, ThePointerIsInCanvasUnitsFromTheBottomLeft) {
  app::SdlInput hands;
  engine::Input input;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 60;
  // At 640x360 the scale is 0.5. The x becomes 100 / 0.5 = 200; SDL counts y from the top, so it
  // is flipped first: (360 - 60) / 0.5 = 600. The last argument is the window height used for that
  // flip.
  hands.Handle(move, app::HudLayout::ForWindow(640, 360), 360);
  input.BeginFrame();
  hands.Feed(input, 0, 0.0);
  EXPECT_EQ(input.mousePosition(), glm::vec2(200.0f, 600.0f));
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "a free cursor does not look around";
}

TEST(SdlInput, LosingFocusLetsGoOfHeldKeys) {
  app::SdlInput hands;
  engine::Input input;
  const app::HudLayout layout;
  hands.Handle(Key(SDLK_LSHIFT, true), layout, 720);
  input.BeginFrame();
  hands.Feed(input, 0, 0.0);
  ASSERT_TRUE(input.GetButton("AccBtn"));
  // No key-up event is sent for the shift key, so the release seen below can come only from the
  // loss of focus.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  hands.Handle(focus, layout, 720);
  input.BeginFrame();
  hands.Feed(input, 1, 0.016);
  EXPECT_FALSE(input.GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(input.GetButtonUp("AccBtn"));
}

TEST(RichText, LosesItsMarkupButKeepsOtherAngleBrackets) {
  EXPECT_EQ(app::StripRichText("<color=#ff0000>危险</color> <b>run</b>"), "危险 run");
  EXPECT_EQ(app::StripRichText("<size=20>3 < 4</size> <i>x</i>"), "3 < 4 x");
  // Angle brackets that do not form a known markup tag are text the player should see, and so is
  // one that is not closed.
  EXPECT_EQ(app::StripRichText("a <door> b"), "a <door> b");
  EXPECT_EQ(app::StripRichText("<unclosed"), "<unclosed");
}

TEST(Fonts, FallBackToTheNextFontThenToAnyFontWithAClearNote) {
  enginetest::TempFolder folder;
  std::vector<std::string> notes;
  const std::vector<app::FontFile> missing = {{folder.path() / "a.ttc", 2}, {folder.path() / "b.ttc", 0}};
  // The searched folder exists but holds no font. That leaves one note for each of the two absent
  // candidates and a third for the failed search.
  EXPECT_FALSE(app::ChooseFont(missing, folder.path(), notes));
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_NE(notes[2].find("no font found"), std::string::npos);

  // The content is not a real font, so the choice has to rest on the files being there and not on
  // parsing them.
  ASSERT_TRUE(engine::WriteFileAtomic(folder.path() / "b.ttc", "font"));
  ASSERT_TRUE(engine::WriteFileAtomic(folder.path() / "sub" / "Any.ttf", "font"));
  notes.clear();
  // The second candidate is present, so the folder search is not used and the single note is about
  // the first.
  auto second = app::ChooseFont(missing, folder.path() / "sub", notes);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->path, folder.path() / "b.ttc");
  EXPECT_EQ(notes.size(), 1u);

  notes.clear();
  auto any = app::ChooseFont({missing[0]}, folder.path() / "sub", notes);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->path, folder.path() / "sub" / "Any.ttf");
  EXPECT_NE(notes.back().find("no CJK font found"), std::string::npos);
}

TEST(Primitives, FitTheirBoundsWithUnitNormals) {
  for (auto type : {engine::PrimitiveType::Box, engine::PrimitiveType::Sphere, engine::PrimitiveType::Capsule,
                    engine::PrimitiveType::Cylinder, engine::PrimitiveType::Quad}) {
    SCOPED_TRACE(std::string(engine::PrimitiveName(type)));
    const app::MeshData data = app::BuildPrimitive(type);
    const engine::Bounds bounds = engine::PrimitiveBounds(type);
    ASSERT_FALSE(data.indices.empty());
    EXPECT_EQ(data.indices.size() % 3, 0u);
    // The corners start inside out, so the first vertex replaces both and the result depends on
    // the vertices alone.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const app::Vertex& v : data.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int a = 0; a < 3; ++a) {
      // Compared from both sides, so a mesh that is smaller than its stated bounds fails just like
      // one that sticks out.
      EXPECT_NEAR(low[a], bounds.min[a], 1e-4f);
      EXPECT_NEAR(high[a], bounds.max[a], 1e-4f);
    }
    for (unsigned index : data.indices) EXPECT_LT(index, data.vertices.size());
  }
}

TEST(Primitives, BuiltMeshesWithoutNormalsGetThemFromTheirFaces) {
  engine::Mesh mesh;
  // The triangle lies flat in the plane y = 0, so its normal can only point along y. The sign is
  // left open by taking the absolute value.
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  mesh.triangles = {0, 2, 1};
  const app::MeshData data = app::FromMesh(mesh);
  for (const app::Vertex& v : data.vertices) EXPECT_NEAR(std::abs(v.normal.y), 1.0f, 1e-5f);
}

TEST(Screenshots, ArePngFilesOfThePixelsThatReadBackAndRefuseAnEmptyPicture) {
  enginetest::TempFolder folder;
  app::Picture picture{3, 2, {}};
  // The red value runs 0, 40, 80 up to 200, so the six pixels all differ and a swapped row or
  // column would show up after reading back.
  for (int i = 0; i < 6; ++i) picture.pixels.insert(picture.pixels.end(), {static_cast<uint8_t>(i * 40), 10, 200, 255});
  const auto file = folder.path() / "shot.png";
  ASSERT_TRUE(app::WritePng(file, picture));
  std::optional<app::Picture> read = app::ReadImage(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 3);
  EXPECT_EQ(read->height, 2);
  EXPECT_EQ(read->pixels, picture.pixels);
  ASSERT_TRUE(engine::WriteFileAtomic(folder.path() / "broken.png", "not a picture"));
  EXPECT_FALSE(app::ReadImage(folder.path() / "broken.png"));
  EXPECT_FALSE(app::ReadImage(folder.path() / "missing.png"));
  EXPECT_FALSE(app::WritePng(folder.path() / "empty.png", app::Picture{}));
  // A 4x4 picture needs 4 * 4 * 4 = 64 bytes. With only three, writing has to be refused, or it
  // would read past the end of the pixels.
  EXPECT_FALSE(app::WritePng(folder.path() / "short.png", app::Picture{4, 4, {1, 2, 3}}));
}

TEST(Screenshots, ThePlayersAreNamedByLocalDateAndTimeAndNeverOverwriteOneAnother) {
  // POSIX writes the offset with its sign reversed, so -8 means ahead of UTC and 13:04:09 becomes
  // 21:04:09. The C library takes up the change with tzset.
  setenv("TZ", "CST-8", 1);  // eight hours ahead of UTC, without needing the time zone files
  tzset();
  enginetest::TempFolder folder;
  const std::time_t when = 1798203849;  // 2026-12-25 13:04:09 UTC
  const auto first = app::ScreenshotFile(folder.path(), when);
  EXPECT_EQ(first, folder.path() / "kurune-2026-12-25_21-04-09.png");
  ASSERT_TRUE(engine::WriteFileAtomic(first, "taken"));
  // The plain name counts as the first picture, so a second one in the same second gets -2; the
  // suffix goes up until a name is free.
  EXPECT_EQ(app::ScreenshotFile(folder.path(), when), folder.path() / "kurune-2026-12-25_21-04-09-2.png");
  ASSERT_TRUE(engine::WriteFileAtomic(folder.path() / "kurune-2026-12-25_21-04-09-2.png", "taken"));
  EXPECT_EQ(app::ScreenshotFile(folder.path(), when), folder.path() / "kurune-2026-12-25_21-04-09-3.png");
  EXPECT_EQ(app::ScreenshotFile(folder.path(), when + 1), folder.path() / "kurune-2026-12-25_21-04-10.png");
}
