// The settings file beside the program: read once when the main window is first shown, written once
// when it closes.
#pragma once

#include <QString>

namespace cubrix {

class TFormCubrix;

// The program's file name with ".ini"; tests point it elsewhere through SettingsFileOverride.
QString SettingsFilePath();
extern QString SettingsFileOverride;
// The language of the system's default locale is Russian, Belarusian or Ukrainian.
bool DetectRussianLocale();
void ReadSettingsFile(TFormCubrix& form);
void WriteSettingsFile(TFormCubrix& form);

} // namespace cubrix
