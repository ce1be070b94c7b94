/*
 * Checks that lists of font paths survive encode() and decode() byte for byte, and that decode()
 * tells a complete request from a partial or a broken one. The layout is a header line of 17
 * bytes, a 4-byte big-endian payload length, then the paths, each ended by a zero byte. Requests
 * that break these rules are put together by withPayload() rather than by encode().
 */
#include "InstanceRequest.h"

#include <QTest>
#include <QtEndian>

using InstanceRequest::Decoded;

namespace {

// The announced length is separate from the real one so that a test can make the two disagree; the
// overload below announces the true size.
QByteArray withPayload(const QByteArray &payload, quint32 announced)
{
    char length[4];
    qToBigEndian(announced, length);
    return QByteArrayLiteral("QUILLMERE OPEN 1\n") + QByteArray(length, 4) + payload;
}

QByteArray withPayload(const QByteArray &payload)
{
    return withPayload(payload, quint32(payload.size()));
}

} // namespace

class TestInstanceRequest : public QObject {
    Q_OBJECT

private slots:
    void pathsComeBackByteForByte_data()
    {
        QTest::addColumn<QList<QByteArray>>("paths");
        QTest::newRow("no files") << QList<QByteArray>();
        QTest::newRow("one file") << QList<QByteArray>{"/home/u/Face.ttf"};
        QTest::newRow("not UTF-8")
            << QList<QByteArray>{"/tmp/bad\xff\xfeutf8.ttf", "/tmp/\xe9t\xe9.otf"};
        QTest::newRow("blanks, new lines, the header's own text")
            << QList<QByteArray>{"/a b/ c .ttf", "/x\ny\r\n.otf", "/QUILLMERE OPEN 1\n"};
        QList<QByteArray> many;
        for (int i = 0; i < 2000; ++i)
            many.append("/fonts/family-" + QByteArray::number(i) + ".woff2");
        QTest::newRow("2000 files") << many;
    }
    void pathsComeBackByteForByte()
    {
        QFETCH(QList<QByteArray>, paths);
        const QByteArray request = InstanceRequest::encode(paths);
        const Decoded decoded = InstanceRequest::decode(request);
        QCOMPARE(decoded.status, Decoded::Complete);
        QCOMPARE(decoded.paths, paths);
        // Whatever part of it has arrived waits for the rest.
        for (const qsizetype cut : {qsizetype(0), qsizetype(1), qsizetype(16), qsizetype(17),
                                    qsizetype(20), request.size() - 1}) {
            // The cuts fall before the header, inside it, just before its new line (16), right
            // after it (17), inside the length (20) and one byte short of the end.
            if (cut < request.size())
                QCOMPARE(InstanceRequest::decode(request.first(cut)).status, Decoded::Incomplete);
        }
    }

    void malformedRequestsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::newRow("another protocol") << QByteArray("GET / HTTP/1.1\r\n\r\n");
        // The size is given because the text holds zero bytes: 17 of header and 4 of length make
        // 21, where a plain literal would stop at 17.
        QTest::newRow("a later version") << QByteArray("QUILLMERE OPEN 2\n\0\0\0\0", 21);
        // Only 6 payload bytes follow, yet this counts as malformed, not incomplete: the length
        // alone is enough to refuse it.
        QTest::newRow("more than the bound announced")
            << withPayload("/a.ttf", quint32(InstanceRequest::maxPayload + 1));
        QTest::newRow("the largest length announced") << withPayload({}, 0xffffffffu);
        QTest::newRow("bytes after the end") << withPayload(QByteArray("/a.ttf\0", 7)) + "x";
        QTest::newRow("last path not ended") << withPayload("/a.ttf");
        QTest::newRow("empty path") << withPayload(QByteArray("/a.ttf\0\0", 8));
        QTest::newRow("relative path") << withPayload(QByteArray("a.ttf\0", 6));
    }
    void malformedRequestsAreRefused()
    {
        QFETCH(QByteArray, received);
        const Decoded decoded = InstanceRequest::decode(received);
        QCOMPARE(decoded.status, Decoded::Malformed);
        QVERIFY(!decoded.error.isEmpty());
        QVERIFY(decoded.paths.isEmpty());
    }

    void largestAllowedRequestIsTaken()
    {
        // One path fills the bound exactly, with its slash and closing zero byte included, so
        // maxPayload is accepted while maxPayload + 1 is refused above.
        QByteArray payload(InstanceRequest::maxPayload, 'a');
        payload[0] = '/';
        payload.back() = '\0';
        const Decoded decoded = InstanceRequest::decode(withPayload(payload));
        QCOMPARE(decoded.status, Decoded::Complete);
        QCOMPARE(decoded.paths.size(), 1);
    }
};

QTEST_APPLESS_MAIN(TestInstanceRequest)
#include "tst_instancerequest.moc"
