// The program's windows and its data module: each exists once, from start-up to the end of the run,
// and is reached through these pointers.
#pragma once

#include <QString>

namespace cubrix {

class TGameFlow;
class TFormCubrix;
class TFormSettings;
class TFormAbout;
class TDataModuleDM;
class TFormInfo;
class TFormGames;
class TFormRegistry;
class TFormNew;
class TFormTooltip;
class TFormTransform;
class TFormMessage;
class TFormRating;
class TFormLocal;
class TFormLast;
class TFormMoves;
class TFormThemes;
class TFormPieces;
class TFormHints;

// The door of every move and shown position; the first to exist and the last to go.
extern TGameFlow* GameFlow;
extern TFormCubrix* FormCubrix;
extern TFormSettings* FormSettings;
extern TFormAbout* FormAbout;
extern TDataModuleDM* DataModuleDM;
extern TFormInfo* FormInfo;
extern TFormGames* FormGames;
extern TFormRegistry* FormRegistry;
extern TFormNew* FormNew;
extern TFormTooltip* FormTooltip;
extern TFormTransform* FormTransform;
extern TFormMessage* FormMessage;
extern TFormRating* FormRating;
extern TFormLocal* FormLocal;
extern TFormLast* FormLast;
extern TFormMoves* FormMoves;
extern TFormThemes* FormThemes;
extern TFormPieces* FormPieces;
extern TFormHints* FormHints;

// Creates the windows and the data module in start-up order. The database is the file beside the
// program unless `databasePath` names another one. False when the database file is missing and the
// program must end (the message has been shown); a file that exists but cannot be opened has been
// reported and the program goes on. The windows exist either way and DestroyForms() removes them.
bool CreateForms(const QString& databasePath = {});
void DestroyForms();

} // namespace cubrix
