#include "content/KeyPrompt.h"

#include "content/MenuTexts.h"
#include "content/MenuWidgets.h"
#include "player/bindings/UICustomOptions.h"

namespace content {

using namespace widgets;

DuplicateKeyPrompt BuildDuplicateKeyPrompt(Scene& scene, Transform* parent, UICustomOptions& options,
                                           MenuTextFields& texts) {
  DuplicateKeyPrompt built;
  built.prompt = Widget(scene, "Duplicate", parent, kCentre, {0.0f, 0.0f}, {620.0f, 200.0f});
  Transform* p = built.prompt->transform();
  // Solid and lighter than the screen under it: the rows it covers must not read through.
  Fill(built.prompt, Color{0.15f, 0.15f, 0.18f, 1.0f});
  // The question is the prompt's first child, where the bindings write it.
  Label(scene, "Question", p, kCentre, {0.0f, 40.0f}, {580.0f, 90.0f}, "", 24);
  // Cancel first in reading order: a keyboard player who is asked lands on keeping both keys.
  built.overwrite = TextButton(scene, "Rewrite", p, {150.0f, -55.0f}, "覆盖");
  built.overwrite->onClick.AddListener([custom = &options] { custom->Rewrite(); });
  texts.Set(MenuText::Overwrite, Caption(*built.overwrite));
  built.cancel = TextButton(scene, "BackRewrite", p, {-150.0f, -55.0f}, "取消");
  built.cancel->onClick.AddListener([custom = &options] { custom->BackRewrite(); });
  texts.Set(MenuText::KeepKey, Caption(*built.cancel));
  built.prompt->SetActive(false);
  options.DuplicateInputGo = built.prompt;
  return built;
}

}  // namespace content
