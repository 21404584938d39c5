#pragma once
// What a plate grid shows, for comparing two builds, and the message boxes a
// click raises, for the widget tests of the grid.
#include "plates/plate_grid.h"

#include <QApplication>
#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace orvanel::test {

// One thumbnail as the user sees it.
struct ShownCell {
    QString name;
    int tag;
    QRect rect;
    QString hint;
    bool picture;
    QImage image;
    bool operator==(const ShownCell &) const = default;
};

inline QList<ShownCell> cellsOf(const PlateGrid *grid) {
    QList<ShownCell> out;
    for (const Thumbnail *t : grid->thumbnails())
        out.append({t->objectName(), t->tag(), t->geometry(), t->toolTip(), t->hasPicture(),
                    t->pixmap().toImage()});
    return out;
}

// The message boxes shown while `action` runs, closed as they come.
inline QStringList messagesDuring(const std::function<void()> &action) {
    QStringList seen;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen << box->text();
            box->close();
        }
    });
    timer.start();
    action();
    return seen;
}

} // namespace orvanel::test
