#pragma once
#include "tools/site_gen_model.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvanel::site {

// One HTML page of the site, its path relative to the site root.
struct SitePage {
    QString path;
    QByteArray html;
};

// A small French page, UTF-8, with the given title and body (already HTML).
QByteArray htmlPage(const QString &title, const QString &body);

// The first pages of the four web panes and the pages they link to.
QList<SitePage> panePages(const SiteModel &model);

// Register pages of the names view: every page of all names, of each region
// (by its position in aN1) and of each register, thirty names a page.
QList<SitePage> namesPages(const SiteModel &model);
// Only the first page of all names (the register pane's first page).
SitePage firstNamesPage(const SiteModel &model);

// Class pages for every code the classes view can request.
QList<SitePage> classPages(const SiteModel &model);

// Community pages for every code the legal-persons view can request.
QList<SitePage> communityPages(const SiteModel &model);

inline constexpr int kNamesPerPage = 30;

} // namespace orvanel::site
