// Runs every test class of the online windows in one program with an offscreen application.
#include <QApplication>

int RunLobbyRulesTest(int argc, char** argv);
int RunOnlineWindowsTest(int argc, char** argv);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int failed = 0;
    failed += RunLobbyRulesTest(argc, argv);
    failed += RunOnlineWindowsTest(argc, argv);
    return failed == 0 ? 0 : 1;
}
