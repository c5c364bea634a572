/*
 * Creates the program's global windows, game flow and data module, wires them together, and
 * deletes them again. CreateForms must run first: GameFlow comes before the main window and data
 * module, which take it. ConnectOnlinePlay needs all of those, and builds the links that every
 * later window is constructed from. DestroyForms deletes in a fixed order and nulls each pointer.
 */
#include "UnitForms.h"

#include "UnitAbout.h"
#include "UnitArtwork.h"
#include "UnitCubrix.h"
#include "UnitDM.h"
#include "UnitDialogPlace.h"
#include "UnitGames.h"
#include "UnitHints.h"
#include "UnitInfo.h"
#include "UnitLast.h"
#include "UnitLobbyWatch.h"
#include "UnitLocal.h"
#include "UnitMessage.h"
#include "UnitMoves.h"
#include "UnitNew.h"
#include "UnitPieces.h"
#include "UnitRating.h"
#include "UnitRegistry.h"
#include "UnitServerGame.h"
#include "UnitSettings.h"
#include "UnitThemes.h"
#include "UnitTooltip.h"
#include "UnitTransform.h"
#include "UnitWindowLinks.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace cubrix {

// Each global stays null until CreateForms sets it, and is null again after DestroyForms.
TGameFlow* GameFlow = nullptr;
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

// The windows reach the game, the server, the data module and the main window through one set of links;
// the server game and the hourglass reach the server through the data module.
static void ConnectOnlinePlay() {
    // The lambdas in the links read FormCubrix only when called, so they see the pointer as it is
    // at that time. The server game is handed to GameFlow as its server store.
    TServerExchange& server = DataModuleDM->Server();
    server.SetIndicator(FormCubrix);
    FormCubrix->WindowLinks = std::make_unique<TWindowLinks>(
        TWindowLinks{TGame::Instance(), server, *FormSettings, DataModuleDM, &CubrixIcon,
                     [] { FormCubrix->ShowHelp(); }, FormCubrix, [](int code) { return FigurePicture(code); },
                     [](const QString& move) { FormCubrix->SetLastMove(move); },
                     [] { FormCubrix->MemoHint->clear(); }, GameFlow});
    FormCubrix->ServerGame =
        std::make_unique<TServerGame>(*GameFlow, TGame::Instance(), server, *FormSettings, *FormCubrix);
    GameFlow->SetServerStore(FormCubrix->ServerGame.get());
    FormCubrix->LobbyWatch = std::make_unique<TLobbyWatch>(TGame::Instance(), server, *FormSettings);
}

bool CreateForms(const QString& databasePath) {
    GameFlow = new TGameFlow(TGame::Instance());
    FormCubrix = new TFormCubrix(*GameFlow);
    FormSettings = new TFormSettings;
    FormAbout = new TFormAbout;
    DataModuleDM = new TDataModuleDM(*GameFlow, TGame::Instance(), *FormCubrix, *FormSettings);
    GameFlow->SetLocalStore(DataModuleDM);
    // An empty path means the default database is created or opened through DataModuleCreate. A
    // given path is opened directly.
    const QString path = databasePath.isEmpty() ? TDataModuleDM::DatabasePath() : databasePath;
    if (databasePath.isEmpty())
        DataModuleDM->DataModuleCreate();
    else
        DataModuleDM->Open(databasePath);
    // Only a missing file ends the program; a file that cannot be opened has been reported, and every
    // later database operation reports its own error.
    const bool goOn = QFileInfo(path).isFile();
    // Forms are created even when goOn is false; the caller decides from the return value.
    ConnectOnlinePlay();
    const TWindowLinks& links = *FormCubrix->WindowLinks;
    FormInfo = new TFormInfo(links);
    FormGames = new TFormGames(links);
    FormGames->SetServerGame(FormCubrix->ServerGame.get());
    // FormNew is still null here. The lambda reads it only when called, after FormNew has been
    // created below.
    FormGames->SetNewGameDialog([] { return FormNew->exec() == QDialog::Accepted; });
    FormRegistry = new TFormRegistry(links);
    FormNew = new TFormNew(links);
    FormTooltip = new TFormTooltip;
    FormTransform = new TFormTransform(links);
    FormMessage = new TFormMessage(links);
    FormRating = new TFormRating(links);
    FormLast = new TFormLast;
    FormLocal = new TFormLocal(links, *FormLast);
    FormMoves = new TFormMoves(links);
    FormThemes = new TFormThemes(links);
    FormPieces = new TFormPieces(links);
    FormHints = new TFormHints(links);
    // The placer is parented to FormCubrix, so it is deleted together with the main window.
    // FormLocal is the dialog it leaves alone.
    qApp->installEventFilter(new TDialogPlacer(
        FormCubrix, FormLocal, [](const QPoint& at) { return FormCubrix->ScreenAreaAt(at); }, FormCubrix));
    return goOn;
}

// Deletes the object and nulls the pointer, so later code can test the global.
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
    Destroy(GameFlow); // the game has no host after it
}

} // namespace cubrix
