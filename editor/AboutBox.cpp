#include "AboutBox.h"

AboutBox::AboutBox (Settings& settingsToUse)
    : settings (settingsToUse)
{
}

AboutBox::~AboutBox() = default;
