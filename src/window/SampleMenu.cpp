/*
 * Builds the submenu of ready-made texts and puts a chosen one into the memo.
 */
#include "SampleMenu.h"

#include "SampleTexts.h"
#include "TMemo.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTextCursor>

QMenu *addSampleMenu(TMemo &sample, int pane)
{
    auto *menu = new QMenu(QCoreApplication::translate("SampleTexts", "Samples"), &sample);
    menu->setObjectName(QStringLiteral("Samples%1").arg(pane));
    for (const SampleText &each : sampleTexts()) {
        // The memo is the connection's context object, so the captured reference is not used after
        // the memo is gone.
        QObject::connect(menu->addAction(each.title()), &QAction::triggered, &sample,
                         [&sample, text = each.value()] { insertSample(sample, text); });
    }
    sample.addContextAction(menu->menuAction());
    return menu;
}

void insertSample(TMemo &sample, const QString &text)
{
    // textCursor() returns a copy: editing through it changes the document, but the memo's own
    // caret and selection follow only once it is set back.
    QTextCursor caret = sample.textCursor();
    caret.beginEditBlock();
    caret.insertText(text);
    caret.endEditBlock();
    sample.setTextCursor(caret);
}
