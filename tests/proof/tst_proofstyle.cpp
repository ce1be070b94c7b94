// Feature and axis settings read from and written as text.

#include "ProofStyle.h"

#include <QTest>

// Checks that feature and axis settings survive the way from text to lists and back. The parsers
// return the settings they could read and put the other items, as written, into a list the caller
// passes. The shown helpers flatten settings to "tag:value" strings, so one comparison covers
// tags, values and order, and a failure prints readably.
Q_DECLARE_METATYPE(QList<FeatureSetting>)
Q_DECLARE_METATYPE(QList<AxisSetting>)

namespace {

// Writes each value out, so "smcp" gives smcp:1 and "-liga" gives liga:0. It does not use
// formatFeatures, so an error there cannot hide one in the parser.
QString shown(const QList<FeatureSetting> &features)
{
    QStringList items;
    for (const FeatureSetting &f : features)
        items << QStringLiteral("%1:%2").arg(QString::fromLatin1(f.tag)).arg(f.value);
    return items.join(u' ');
}

QString shown(const QList<AxisSetting> &axes)
{
    QStringList items;
    // arg() prints a double to six significant digits by default, so 9.123456 shows as 9.12346;
    // the full digits are checked on the output of formatAxes.
    for (const AxisSetting &a : axes)
        items << QStringLiteral("%1:%2").arg(QString::fromLatin1(a.tag)).arg(double(a.value));
    return items.join(u' ');
}

} // namespace

class tst_ProofStyle : public QObject {
    Q_OBJECT

private slots:
    void readsFeatures_data();
    void readsFeatures();
    void readsAxes_data();
    void readsAxes();
    void writesWhatItReads();
};

void tst_ProofStyle::readsFeatures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("rejected");
    QTest::newRow("on, off, numbered") << "smcp,-liga,ss01=2,+kern"
                                       << "smcp:1 liga:0 ss01:2 kern:1" << QStringList();
    QTest::newRow("blanks and empty items") << " smcp , ,onum,, "
                                            << "smcp:1 onum:1" << QStringList();
    QTest::newRow("empty") << ""
                           << "" << QStringList();
    // The later "-liga" changes the entry made by "liga" in place; removing and appending would
    // give "smcp:1 liga:0".
    QTest::newRow("last setting of a tag wins, first place kept")
        << "liga,smcp,-liga"
        << "liga:0 smcp:1" << QStringList();
    QTest::newRow("a range is not a whole-text setting")
        << "smcp,liga[3:5],onum"
        << "smcp:1 onum:1" << QStringList{"liga[3:5]"};
    QTest::newRow("unreadable items are listed")
        << "smcp,=1,ss01=x,-,onum"
        << "smcp:1 onum:1" << QStringList{"=1", "ss01=x", "-"};
    // A three-letter tag stays as written, without being padded to four characters.
    QTest::newRow("short tag") << "cv1"
                               << "cv1:1" << QStringList();
}

void tst_ProofStyle::readsFeatures()
{
    QFETCH(QString, text);
    QFETCH(QString, settings);
    QFETCH(QStringList, rejected);
    QStringList notRead;
    // This call fills notRead, so it has to come before the comparison below.
    QCOMPARE(shown(parseFeatures(text, &notRead)), settings);
    QCOMPARE(notRead, rejected);
}

void tst_ProofStyle::readsAxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("rejected");
    QTest::newRow("two axes") << "wght=700,wdth=80.5"
                              << "wght:700 wdth:80.5" << QStringList();
    QTest::newRow("negative and tiny") << "slnt=-9.5,opsz=0.001"
                                       << "slnt:-9.5 opsz:0.001" << QStringList();
    QTest::newRow("twice") << "wght=100,wght=900"
                           << "wght:900" << QStringList();
    // An axis has no default value, so a bare "wdth" is rejected where a bare feature tag would
    // mean 1.
    QTest::newRow("not numbers") << "wght=heavy,wdth,=5,opsz=12"
                                 << "opsz:12" << QStringList{"wght=heavy", "wdth", "=5"};
    QTest::newRow("not finite") << "wght=inf,wdth=nan,opsz=1e400"
                                << "" << QStringList{"wght=inf", "wdth=nan", "opsz=1e400"};
}

void tst_ProofStyle::readsAxes()
{
    QFETCH(QString, text);
    QFETCH(QString, settings);
    QFETCH(QStringList, rejected);
    QStringList notRead;
    QCOMPARE(shown(parseAxes(text, &notRead)), settings);
    QCOMPARE(notRead, rejected);
}

void tst_ProofStyle::writesWhatItReads()
{
    const QList<FeatureSetting> features{{"smcp", 1}, {"liga", 0}, {"salt", 3}, {"cv1", 1}};
    // The shortest form is written: 1 as the bare tag, 0 with a minus, other values after "=".
    QCOMPARE(formatFeatures(features), QStringLiteral("smcp,-liga,salt=3,cv1"));
    QCOMPARE(shown(parseFeatures(formatFeatures(features))), shown(features));
    const QList<AxisSetting> axes{{"wght", 712.25f}, {"slnt", -10}, {"opsz", 9.123456f}};
    QCOMPARE(formatAxes(axes), QStringLiteral("wght=712.25,slnt=-10,opsz=9.123456"));
    QCOMPARE(shown(parseAxes(formatAxes(axes))), shown(axes));
}

QTEST_APPLESS_MAIN(tst_ProofStyle)
#include "tst_proofstyle.moc"
