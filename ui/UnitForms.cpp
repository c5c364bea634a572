#include "UnitForms.h"

#include "UnitAbout.h"
#include "UnitCubrix.h"
#include "UnitDM.h"
#include "UnitHints.h"
#include "UnitLast.h"
#include "UnitLocal.h"
#include "UnitMoves.h"
#include "UnitNew.h"
#include "UnitPieces.h"
#include "UnitSettings.h"
#include "UnitShellForms.h"
#include "UnitThemes.h"
#include "UnitTooltip.h"
#include "UnitTransform.h"

namespace cubrix {

TFormCubrix* FormCubrix = nullptr;
TFormSettings* FormSettings = nullptr;
TFormAbout* FormAbout = nullptr;
TDataModuleDM* DataModuleDM = nullptr;
TFormInfo* FormInfo = nullptr;
TFormGames* FormGames = nullptr;
TFormRegistry* FormRegistry = nullptr;
TFormNew* FormNew = nullptr;
TFormTooltip* FormTooltip = nullptr;
TFormTransform* FormTransform = nullptr;
TFormMessage* FormMessage = nullptr;
TFormRating* FormRating = nullptr;
TFormLocal* FormLocal = nullptr;
TFormLast* FormLast = nullptr;
TFormMoves* FormMoves = nullptr;
TFormThemes* FormThemes = nullptr;
TFormPieces* FormPieces = nullptr;
TFormHints* FormHints = nullptr;

bool CreateForms(const QString& databasePath) {
    FormCubrix = new TFormCubrix;
    FormSettings = new TFormSettings;
    FormAbout = new TFormAbout;
    DataModuleDM = new TDataModuleDM(TGame::Instance(), *FormCubrix, *FormSettings);
    const bool opened = databasePath.isEmpty() ? DataModuleDM->DataModuleCreate() : DataModuleDM->Open(databasePath);
    FormInfo = new TFormInfo;
    FormGames = new TFormGames;
    FormRegistry = new TFormRegistry;
    FormNew = new TFormNew;
    FormTooltip = new TFormTooltip;
    FormTransform = new TFormTransform;
    FormMessage = new TFormMessage;
    FormRating = new TFormRating;
    FormLocal = new TFormLocal;
    FormLast = new TFormLast;
    FormMoves = new TFormMoves;
    FormThemes = new TFormThemes;
    FormPieces = new TFormPieces;
    FormHints = new TFormHints;
    return opened;
}

template <typename T> void Destroy(T*& form) {
    delete form;
    form = nullptr;
}

void DestroyForms() {
    // The main window goes first: it stops the refresh thread and no longer reaches the others.
    Destroy(FormCubrix);
    Destroy(FormHints);
    Destroy(FormPieces);
    Destroy(FormThemes);
    Destroy(FormMoves);
    Destroy(FormLast);
    Destroy(FormLocal);
    Destroy(FormRating);
    Destroy(FormMessage);
    Destroy(FormTransform);
    Destroy(FormTooltip);
    Destroy(FormNew);
    Destroy(FormRegistry);
    Destroy(FormGames);
    Destroy(FormInfo);
    Destroy(DataModuleDM);
    Destroy(FormAbout);
    Destroy(FormSettings);
    TGame::Instance().SetHost(nullptr);
}

} // namespace cubrix
