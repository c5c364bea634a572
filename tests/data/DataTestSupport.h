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

// The main window as the data module and the game flow see it: records what it is asked to show.
class TFakeMainWindow : public TMainWindowLink, public TGameView {
  public:
    explicit TFakeMainWindow(TGame& game) : Game(game) {}
    TGame& Game;
    std::vector<TGameInfo> Infos;
    std::vector<TSnapshot> Painted;
    std::vector<int> Pauses;
    bool Terminated = false;
    void ShowGameInfo(const TGameInfo& info) override { Infos.push_back(info); }
    void PaintNow() override { Painted.push_back(Game.WriteSnapshot()); }
    bool PauseDemo(int milliseconds) override {
        Pauses.push_back(milliseconds);
        return true;
    }
    void TerminateApplication() override { Terminated = true; }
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
    // The game's host: a local game's moves are stored through the data module.
    TGameFlow Flow{Game};
    std::unique_ptr<TDataModuleDM> DM;
};

// The path of the database file the build produced.
QString BuiltDatabase();

} // namespace cubrix::test
