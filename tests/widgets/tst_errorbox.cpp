/*
 * Checks the message text and the modal box of the error display. The text rule is tested as a
 * plain function; the box is tested while it blocks the caller, by a timer that reads its
 * properties and clicks OK.
 */
#include "ErrorBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a letter") << "Unable to write to quillmere.INI"
                                          << "Unable to write to quillmere.INI.";
        QTest::newRow("ends in a digit") << "Error 5"
                                         << "Error 5.";
        QTest::newRow("ends in a full stop") << "Done."
                                             << "Done.";
        QTest::newRow("ends in an exclamation mark") << "Stop!"
                                                     << "Stop!";
        QTest::newRow("ends in a blank") << "Oops "
                                         << "Oops ";
        QTest::newRow("empty") << ""
                               << "";
    }
    // A full stop is added only after a letter or digit; other endings and an empty message stay
    // as they are. The leading :: is needed because this slot hides the global function of the
    // same name.
    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(::errorBoxText(message), shown);
    }

    void boxIsModalWithTitleIconAndMessage()
    {
        QWidget parent;
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool modal = false;
        // The box runs its own event loop: look at it from a timer and close it.
        QTimer poll;
        // The timer repeats, so a tick that comes before the box is up simply returns and the next
        // one tries again. The values are copied out here and compared after showErrorBox() has
        // returned.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            modal = box->isModal() && box->parentWidget() == &parent;
            box->button(QMessageBox::Ok)->click();
        });
        // The timer must run before the next call, which does not return until the box is closed.
        poll.start(10);
        showErrorBox(QStringLiteral("Unable to write to quillmere.INI"), &parent);
        QCOMPARE(title, QStringLiteral("Quillmere"));
        QCOMPARE(text, QStringLiteral("Unable to write to quillmere.INI."));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(modal);
    }
};

QTEST_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
