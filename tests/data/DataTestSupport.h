// Fakes of the main window and the message boxes, and a fixture that opens a private copy of the
// built database file.
#pragma once

#include "UnitDM.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace cubrix::test {

struct TShownMessage {
    QString Text, Caption;
    TMessageKind Kind;
};

class TFakeMessages : public TMessageLink {
  public:
    bool IsEnglish = true;
    std::vector<TShownMessage> Shown;
    bool English() const override { return IsEnglish; }
    bool MessageBox(const QString& text, const QString& caption, TMessageKind kind) override {
        Shown.push_back({text, caption, kind});
        return true;
    }
};

// Runs the engine's end of move on the game, as the main window does, and records what it shows.
class TFakeMainWindow : public TMainWindowLink {
  public:
    explicit TFakeMainWindow(TGame& game) : Game(game) {}
    TGame& Game;
    std::vector<TGameInfo> Infos;
    std::vector<TSnapshot> Painted;
    std::vector<int> Pauses;
    int FinishMoves = 0;
    bool Terminated = false;
    void FinishMove(bool save, bool advance) override {
        ++FinishMoves;
        Game.FinishMove(save, advance);
    }
    void ShowGameInfo(const TGameInfo& info) override { Infos.push_back(info); }
    void PaintNow() override { Painted.push_back(Game.WriteSnapshot()); }
    bool PauseDemo(int milliseconds) override {
        Pauses.push_back(milliseconds);
        return true;
    }
    void TerminateApplication() override { Terminated = true; }
};

// A local game stores its positions through the data module, as the main window's host does.
class TStoringHost : public TGameHost {
  public:
    TDataModuleDM* DM = nullptr;
    void StorePosition() override {
        if (DM) DM->AppendPosition();
    }
};

class DataModuleFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs a statement on the data module's own connection (another connection would wait for
    // its open transaction) and commits it.
    void Sql(const QString& statement);
    qint64 Count(const QString& table);
    void Reopen();

    QTemporaryDir Dir;
    QString Path;
    TGame Game;
    TFakeMessages Messages;
    std::unique_ptr<TFakeMainWindow> MainWindow;
    TStoringHost Host;
    std::unique_ptr<TDataModuleDM> DM;
};

// The path of the database file the build produced.
QString BuiltDatabase();

} // namespace cubrix::test
