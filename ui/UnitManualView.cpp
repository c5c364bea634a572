/*
 * Shows an HTML manual in a modal dialog built on the stack, with a text browser and a Close
 * button.
 */
#include "UnitManualView.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace cubrix {

bool ShowManualInside(const QString& path, QWidget* parent) {
    // Only a missing file gives false; once the dialog opens, the result is true whatever the
    // browser makes of the file.
    if (!QFileInfo(path).isFile()) return false;
    QDialog window(parent);
    window.setObjectName(QStringLiteral("FormManual"));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint);
    // The layout, browser and buttons are children of the dialog and go with it when it leaves
    // scope after exec.
    auto* layout = new QVBoxLayout(&window);
    auto* browser = new QTextBrowser(&window);
    browser->setObjectName(QStringLiteral("BrowserManual"));
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(path));
    layout->addWidget(browser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    // Set after setSource, so the caption is the manual's own title.
    window.setWindowTitle(browser->documentTitle());
    window.resize(900, 700);
    window.exec();
    return true;
}

} // namespace cubrix
