// Cubrix: the application object, then every window and the data module in their fixed order; the
// message loop runs until the main window closes.
#include "UnitCubrix.h"
#include "UnitForms.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cubrix"));
    const bool goOn = cubrix::CreateForms();
    int result = 1;
    if (goOn) {
        cubrix::FormCubrix->show();
        result = QApplication::exec();
    }
    cubrix::DestroyForms();
    return result;
}
