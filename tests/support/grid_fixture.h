#pragma once
// A plate grid under its detail panel with the image service they share,
// what the grid shows, for comparing two builds, and the message boxes a
// click raises, for the widget tests of the grid.
#include "plates/plate_detail.h"
#include "plates/plate_grid.h"
#include "plates/plate_images.h"
#include "plates/plate_showcase.h"

#include <QApplication>
#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace orvanel::test {

// The detail panel above a 1204-pixel grid, as on the plate screen, both
// taking their images from `images`, the detail following the grid.
struct GridScreen {
    PlateImages images; // outlives the widgets that use it
    QWidget window;
    PlateDetail *detail = nullptr;
    PlateGrid *grid = nullptr;
    PlateShowcase *showcase = nullptr; // the detail and the viewer follow the grid

    explicit GridScreen(const QString &contentBase,
                        const ConcurrentFetchLimits &limits = ConcurrentFetchLimits(),
                        qint64 cacheBytes = ImageCache::kDefaultCapacity)
        : images(nullptr, limits, cacheBytes) {
        images.setContentBase(contentBase);
        window.resize(1204, 661);
        detail = new PlateDetail(&window);
        detail->setGeometry(0, 0, 1204, 200);
        detail->setImages(&images);
        grid = new PlateGrid(&window);
        grid->setGeometry(0, 200, 1204, 461);
        grid->setImages(&images);
        showcase = new PlateShowcase(grid, detail, &images, &window);
        window.show();
    }
};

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

// The message boxes shown while `action` runs, closed as they come: their
// texts, and their titles in `titles` when given.
inline QStringList messagesDuring(const std::function<void()> &action,
                                  QStringList *titles = nullptr) {
    QStringList seen;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen << box->text();
            if (titles)
                *titles << box->windowTitle();
            box->close();
        }
    });
    timer.start();
    action();
    return seen;
}

} // namespace orvanel::test
