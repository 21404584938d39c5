#pragma once
// Widget tests reach a screen's widgets as a user's tool would: by their
// object name, under the widget that holds them.
#include <QObject>
#include <QtGlobal>

namespace orvanel::testing {

// The child of root named `name`, of type W; ends the test run when there is none.
template <typename W> W *widget(const QObject *root, const char *name) {
    W *found = root->findChild<W *>(QLatin1String(name));
    if (!found)
        qFatal("no %s named %s", W::staticMetaObject.className(), name);
    return found;
}

} // namespace orvanel::testing
