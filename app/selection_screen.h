#pragma once
#include "index/index_data.h"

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
class WebPane;

// The selection screen (pnBas1): the four tabs on the left, the view-button
// bar, the three view headers and the register pane on the right.
class SelectionScreen : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString CLhtml READ CLhtml)
public:
    SelectionScreen(const IndexData &index, const QString &contentBase, QWidget *parent = nullptr);

    // The load's last step: every header takes its lists from the index; the
    // names header then asks for the first register page.
    void takeFirstState(const IndexData &data);

    // Brings one of the three view headers to the front.
    void showHeader(QWidget *header);
    QWidget *frontHeader() const;

    // The classes and legal-persons headers show their pages through this:
    // it keeps the page's file name (CLhtml, one field for both views) and
    // sends the register pane to url.
    void showViewPage(const QString &fileName, const QString &url);
    const QString &CLhtml() const { return m_CLhtml; }

    // "Prec" / "Suiv" of the alphabetical base pane.
    void xbtPrecClick();
    void xbtSuivClick();

    ViewButtonBar *pnDH1 = nullptr; // xbtBas1 ... xbtBas3, xbtAcces2
    NamesHeader *pnDHnoms = nullptr;
    ClassesHeader *pnDHclasse = nullptr;
    LegalPersonsHeader *pnDHcommu = nullptr;
    QTabWidget *PCT = nullptr;
    QWidget *xtshDESC = nullptr;
    StretchedImage *im00 = nullptr; // the banner picture
    AboutPanel *about = nullptr;
    WebPane *webdic = nullptr;
    WebPane *webarm = nullptr;
    WebPane *webqvl = nullptr;
    WebPane *webnom = nullptr;

private:
    QWidget *buildAlphabeticalTab();
    QWidget *buildRightPanel(const IndexData &index, const QString &contentBase);

    QStackedWidget *m_headers = nullptr;
    QString m_CLhtml;
};

} // namespace orvanel
