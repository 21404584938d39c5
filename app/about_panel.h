#pragma once
#include "app/system_info.h"

#include <QWidget>

class QLabel;

namespace orvanel {

class StretchedImage;

// The "A PROPOS" tab (xtshAPRO): the program's version, the memory figures
// and the version the maker's site offers, over the About pictures.
class AboutPanel : public QWidget {
    Q_OBJECT
public:
    explicit AboutPanel(QWidget *parent = nullptr);

    void setSystemInfo(const SystemInfoTexts &texts);
    void setAvailableVersion(const QString &version);

    QLabel *lb39 = nullptr;      // version
    QLabel *lbUseRes = nullptr;  // memory load
    QLabel *lbPhysMem = nullptr; // physical memory
    QLabel *lbFreeRes = nullptr; // virtual memory
    QLabel *lbvvers = nullptr;   // available version
};

} // namespace orvanel
