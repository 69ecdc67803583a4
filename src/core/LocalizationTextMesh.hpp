#pragma once

#include "platform/engine/Behaviour.hpp"

#include <string>

// Localizes the TextMesh on its object: on its first frame and on ResetLanguage it shows
// the key's text in the current language. The font is left as set.
class LocalizationTextMesh : public engine::Behaviour {
  public:
    std::string key;

    void ResetLanguage();

  protected:
    void Start() override { ResetLanguage(); }
};
