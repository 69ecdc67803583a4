#pragma once

// The gifts of the battle ("Single/potion", "Single/coinCase", "Single/coinCaseBlue",
// "Single/coinCaseRed", "Single/helmet"), each with a countdown label as its first child
// "timer", and the floating amount of a picked coin case ("Single/coinGainText").
class GiftTemplates {
  public:
    static void Register();
};
