#pragma once
#include "app/screen.h"
#include "browse/names_rules.h"
#include "index/index_data.h"
#include "ui/views.h"

#include <QList>
#include <QPixmap>

#include <QWidget>

class QStackedWidget;
class QTabWidget;

namespace orvanel {

class AboutPanel;
class ClassesHeader;
class LegalPersonsHeader;
class NamesHeader;
class StretchedImage;
class ViewButtonBar;
struct SystemInfoTexts;
class WebPane;

// The selection screen (pnBas1): the four tabs on the left, the view-button
// bar, the three view headers and the register pane on the right.
class SelectionScreen : public Screen {
    Q_OBJECT
    Q_PROPERTY(QString CLhtml READ CLhtml)
public:
    SelectionScreen(const QString &contentBase, QWidget *parent = nullptr);

    // The load's last step: every header takes its lists from the index; the
    // names header then asks for the first register page.
    void takeFirstState(const IndexData &data);

    // The header picture and the banner: the screen's own, given to its other
    // headers here and to whoever else shows them.
    struct Pictures {
        QPixmap header, banner;
    };
    Pictures sharePictures();
    void setSystemInfo(const SystemInfoTexts &texts);
    void setAvailableVersion(const QString &version);

    // After the load: the names header in front with its first name chosen,
    // and the first page of each pane (the alphabetical base, the armorials
    // and the dictionary under `site`, the register pane under `content`).
    void showFirstPages(const QString &site, const QString &content);
    // The alphabetical-base tab in front.
    void showAlphabeticalTab();

    // Brings one view's header to the front, without asking for a page.
    void showHeader(View view);
    // Brings one view's header to the front and shows its page.
    void showView(View view);
    QWidget *frontHeader() const;
    // The view whose header is in front.
    View view() const override;

    // A search hit chosen in the lists of the header in front, as the user
    // chooses by hand (the header of its view must be in front).
    void chooseName(const NameChoice &choice) override;
    void chooseRow(View view, const QStringList &texts) override;
    // The legal-persons header's rubric count, when a community is chosen
    // on the plate screen.
    void showRubricCount(const QString &caption);

    // The classes and legal-persons headers show their pages through this:
    // it keeps the page's file name (CLhtml, one field for both views) and
    // sends the register pane to url.
    void showViewPage(const QString &fileName, const QString &url);
    const QString &CLhtml() const { return m_CLhtml; }

    // "Prec" / "Suiv" of the alphabetical base pane.
    void xbtPrecClick();
    void xbtSuivClick();

    // Tab goes through the screen in reading order: the tabs and the content
    // of the tab shown, the view buttons, the lists of the header shown and
    // its page buttons, then the register pane. Made again when a pane's
    // page brings its own focus target.
    QList<QWidget *> focusOrder() const override;
    void applyFocusOrder();
    // The keyboard focus on the first list of the view shown.
    void focusFirstList() override;
    // What the keys do: a view button, "Affichage planche", the register's
    // page buttons (names view only), the tabs in turn (step 1 or -1).
    void pressViewButton(View view) override;
    void pressAccessButton() override;
    void pressPageButton(bool next) override;
    void showNextTab(int step);

    // The four web panes: dictionary, armorials, register, alphabetical base.
    QList<WebPane *> webPanes() const;

signals:
    // A view button or "Affichage planche" was pressed.
    void viewAsked(View view);
    void plateScreenAsked();
    // The search button was pressed.
    void searchAsked();

private:
    QWidget *buildAlphabeticalTab();
    QWidget *buildRightPanel(const QString &contentBase);
    void nameWebPanes();

    QStackedWidget *m_headers = nullptr;
    QString m_CLhtml;

    ViewButtonBar *pnDH1 = nullptr; // xbtBas1 ... xbtBas3, xbtAcces2
    NamesHeader *pnDHnoms = nullptr;
    ClassesHeader *pnDHclasse = nullptr;
    LegalPersonsHeader *pnDHcommu = nullptr;
    QTabWidget *PCT = nullptr;
    QWidget *xtshDESC = nullptr;
    QWidget *xbtPrec = nullptr;
    QWidget *xbtSuiv = nullptr;
    StretchedImage *im00 = nullptr; // the banner picture
    AboutPanel *about = nullptr;
    WebPane *webdic = nullptr;
    WebPane *webarm = nullptr;
    WebPane *webqvl = nullptr;
    WebPane *webnom = nullptr;
};

} // namespace orvanel
