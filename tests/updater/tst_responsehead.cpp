// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The response head as curl hands it over, line by line: what is kept, when
// it is complete, and where its bounds cut it.
#include "updater/network/ResponseHead.h"

#include <QTest>

// Every head in the table must end with "\n": heads() cuts at each line feed, and a last piece
// without one would give an end of 0 and never move on.
class TestResponseHead : public QObject
{
    Q_OBJECT

private slots:
    // Each head is split after every "\n"; `steps` names each line's step
    // (m: more, c: complete, t: too large, x: malformed).
    void heads_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("steps");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("headers"); // "name=value;..." as kept
        QTest::addColumn<qint64>("length");

        QTest::newRow("plain") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n")
                               << QByteArray("mmc") << 200 << QByteArray("Content-Length=12")
                               << qint64(12);
        // The 100 answer's three lines each give "m" and its X-A header is dropped, so only the
        // 404's header is kept.
        QTest::newRow("interim answer passed over")
            << QByteArray("HTTP/1.1 100 Continue\r\nX-A: 1\r\n\r\nHTTP/1.1 404 Not Found\r\n"
                          "X-B: 2\r\n\r\n")
            << QByteArray("mmmmmc") << 404 << QByteArray("X-B=2") << qint64(-1);
        // The indented line continues X-A and is joined to it with one space, as the third "m".
        QTest::newRow("folded line")
            << QByteArray("HTTP/1.0 200 OK\nX-A: one\n  two\n\n") << QByteArray("mmmc") << 200
            << QByteArray("X-A=one two") << qint64(-1);
        QTest::newRow("line without a colon is not kept")
            << QByteArray("HTTP/1.1 200 OK\r\nno colon\r\nX-A:b\r\n\r\n") << QByteArray("mmmc")
            << 200 << QByteArray("X-A=b") << qint64(-1);
        // The header is kept as text, but a negative value gives no length, so contentLength()
        // stays -1.
        QTest::newRow("length not a number")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n") << QByteArray("mmc")
            << 200 << QByteArray("Content-Length=-5") << qint64(-1);
        QTest::newRow("not a status line") << QByteArray("SSH-2.0-OpenSSH\r\n") << QByteArray("x")
                                           << 0 << QByteArray() << qint64(-1);
        // A row with status 0 is one whose status heads() does not check.
        QTest::newRow("status of two digits") << QByteArray("HTTP/1.1 20 OK\r\n") << QByteArray("x")
                                              << 0 << QByteArray() << qint64(-1);
        // Bounds of 4 lines and 128 bytes.
        QTest::newRow("four lines")
            << QByteArray("HTTP/1.1 200 OK\r\na: 1\r\nb: 2\r\nc: 3\r\nd: 4\r\n\r\n")
            << QByteArray("mmmmmc") << 200 << QByteArray("a=1;b=2;c=3;d=4") << qint64(-1);
        // The status line is not counted: a to d fill the four lines, e is refused, and every step
        // after a refusal stays "t".
        QTest::newRow("five lines")
            << QByteArray("HTTP/1.1 200 OK\r\na: 1\r\nb: 2\r\nc: 3\r\nd: 4\r\ne: 5\r\n\r\n")
            << QByteArray("mmmmmtt") << 200 << QByteArray("a=1;b=2;c=3;d=4") << qint64(-1);
        QTest::newRow("lines without colons count too")
            << QByteArray("HTTP/1.1 200 OK\r\nx\r\ny\r\nz\r\nw\r\nv\r\n\r\n")
            << QByteArray("mmmmmtt") << 200 << QByteArray() << qint64(-1);
        // 17 bytes of status line plus 107 of X-A make 124, within 128, so "m"; X-B's 8 more make
        // 132, so "t".
        QTest::newRow("too many bytes")
            << QByteArray("HTTP/1.1 200 OK\r\nX-A: " + QByteArray(100, 'a') + "\r\nX-B: b\r\n\r\n")
            << QByteArray("mmtt") << 200 << QByteArray("X-A=" + QByteArray(100, 'a')) << qint64(-1);
        // After the blank line completes the head at 19 bytes, the 125-byte trailer brings it to
        // 144 and gives "t", yet isComplete() stays true and the trailer is not kept.
        QTest::newRow("trailers count towards the bytes")
            << QByteArray("HTTP/1.1 200 OK\r\n\r\nT: " + QByteArray(120, 't') + "\r\n")
            << QByteArray("mct") << 200 << QByteArray() << qint64(-1);
    }
    void heads()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, steps);
        QFETCH(int, status);
        QFETCH(QByteArray, headers);
        QFETCH(qint64, length);
        ResponseHead response(4, 128);
        QByteArray taken;
        qsizetype start = 0;
        while (start < head.size()) {
            // The piece runs from start up to and including the next line feed, so take() receives
            // one whole line at a time.
            const qsizetype end = head.indexOf('\n', start) + 1;
            switch (response.take(head.mid(start, end - start))) {
            case ResponseHead::Step::More:
                taken += 'm';
                break;
            case ResponseHead::Step::Complete:
                taken += 'c';
                break;
            case ResponseHead::Step::TooLarge:
                taken += 't';
                break;
            case ResponseHead::Step::Malformed:
                taken += 'x';
                break;
            }
            start = end;
        }
        QCOMPARE(taken, steps);
        // The head counts as complete exactly when some line returned Complete, even if later
        // lines were too large.
        QCOMPARE(response.isComplete(), steps.contains('c'));
        if (status != 0)
            QCOMPARE(response.status(), status);
        QByteArrayList kept;
        // Headers are compared in the order they were kept, joined as "name=value;..." to match
        // the table's column.
        for (const ResponseHead::Header &header : response.headers())
            kept.append(header.first + '=' + header.second);
        QCOMPARE(kept.join(';'), headers);
        QCOMPARE(response.contentLength(), length);
    }
};

// The test needs no QApplication, so none is created.
QTEST_APPLESS_MAIN(TestResponseHead)
#include "tst_responsehead.moc"
