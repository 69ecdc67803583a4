#pragma once

#include "platform/engine/Behaviour.hpp"

#include <string>

// Localizes the Text component on its object: on its first frame, each time it is enabled
// and on ResetLanguage it shows the key's text in the current language and, outside the
// start-up scene, the language's font (the start-up scene keeps the font set there).
class LocalizationUIText : public engine::Behaviour {
  public:
    std::string key;

    void ResetLanguage();

  protected:
    void OnEnable() override { ResetLanguage(); }
    void Start() override { ResetLanguage(); }
};
