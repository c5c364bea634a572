// TFormAbout: the about box with the program's version, the credits and the links to the site and
// the community page.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cubrix {

// "major.minor.patch.build" of four numbers.
QString FileVersionText(int major, int minor, int patch, int build);
// The program's own version from the build, or "Version detection error!" without one.
QString FileVersion();
// The site's start page: the English pages live under "english/".
QString SiteAddress(bool english);
QString CommunityAddress();
QString AdminAddress();

class TFormAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TFormAbout(QWidget* parent = nullptr);
    QLabel* LabelTitle = nullptr;
    QLabel* LabelCredits[3] = {};
    QLabel* LabelWare = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelFacebook = nullptr;
    QLabel* LabelSite = nullptr;
    QPushButton* BitBtnOk = nullptr;

    void LabelSiteClick();
    void LabelFacebookClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RetranslateUi();
};

} // namespace cubrix
