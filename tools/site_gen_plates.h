#pragma once
#include "tools/site_gen_model.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace orvanel::site {

struct PlateImages {
    QByteArray thumbnail; // JPEG, plate.thumbnailWidth wide, at most 130 high
    QByteArray full;      // JPEG, 800 x 940 (portrait) or 1100 x 640 (landscape)
};

// Draws one register plate: parchment, a shield per name entry in real
// tinctures with an ordinary, the names written under them.
QImage drawPlate(const SiteModel &model, const Plate &plate, std::uint64_t seed);
PlateImages renderPlate(const SiteModel &model, const Plate &plate, std::uint64_t seed);

// TurboJPEG encoding of an RGB32 image. Throws std::runtime_error on failure.
QByteArray encodeJpeg(const QImage &image, int quality);

} // namespace orvanel::site
