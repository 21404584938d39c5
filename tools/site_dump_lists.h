#pragma once
#include "browse/plate_filter_rules.h"
#include "index/index_data.h"

#include <QString>
#include <QStringList>

#include <optional>

// The names orvanel-site dump takes: the load's data lists by their own
// names, the drop-down lists by their widgets' names.
namespace orvanel::site {

// Copies the data list of that name (tsRN1, tsN4, TabO01, tsRL2, tsXOimag,
// ...) into out; false when no list has that name.
bool dataListByName(const IndexData &data, const QString &name, QStringList &out);

// The first state the views give the drop-down list of that name (cbN11,
// cbO13, cbL26, ...) from the loaded data; nothing for another name.
std::optional<ListFill> firstStateByName(const IndexData &data, const QString &name);

} // namespace orvanel::site
