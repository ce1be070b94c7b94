#pragma once

#include "FontFacts.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

inline FontFacts fixtureFacts(const char *name)
{
    const QString path = QFINDTESTDATA(QStringLiteral("../fonts/data/") + QLatin1String(name));
    const auto face = ProofFace::fromFile(path, 0);
    if (!face)
        qFatal("no fixture %s", name);
    return factsOf(*face);
}

// The widgets that Tab visits from first, in order, until it comes back round or leaves.
inline QList<QWidget *> tabChain(QWidget *first)
{
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget *> chain{QApplication::focusWidget()};
    for (int step = 0; step < 100; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (!now || chain.contains(now))
            break;
        chain.append(now);
    }
    return chain;
}
