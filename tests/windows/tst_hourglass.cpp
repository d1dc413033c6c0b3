// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "tests/support/FixedResourceFolder.h"
#include "windows/Hourglass100x100.h"
#include "windows/WinAbout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class TestHourglass : public QObject
{
    Q_OBJECT

private slots:
    // One run, in this order: the picture is kept for the life of the program.
    void readUntilAPictureIsObtainedThenKept()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("Hourglass100x100.png"));

        FixedResourceFolder none{QString()};
        {
            Seam<ResourceFolder>::Override useNone(none);
            QVERIFY(Hourglass100x100().isNull());
        }

        FixedResourceFolder folder(dir.path());
        Seam<ResourceFolder>::Override useFolder(folder);
        QVERIFY(Hourglass100x100().isNull()); // no file yet

        {
            QFile notAPicture(file);
            QVERIFY(notAPicture.open(QIODevice::WriteOnly));
            notAPicture.write("not a picture");
        }
        QVERIFY(Hourglass100x100().isNull());

        QImage drawn(100, 100, QImage::Format_ARGB32);
        drawn.fill(QColor(200, 120, 0));
        QVERIFY(QFile::remove(file));
        QVERIFY(drawn.save(file));
        QCOMPARE(Hourglass100x100().size(), QSize(100, 100));

        // Gone from the disk, still shown: it is read no more.
        QVERIFY(QFile::remove(file));
        QCOMPARE(Hourglass100x100().pixel(0, 0), drawn.pixel(0, 0));

        // The About window shows it unscaled, cut off by its 69-wide area.
        WinAbout *about = WinAbout::instance();
        QCOMPARE(about->Canvas1->pixmap().size(), QSize(100, 100));
        const QImage shown = about->Canvas1->grab().toImage();
        QCOMPARE(shown.size(), QSize(69, 100));
        QCOMPARE(shown.pixel(68, 99), drawn.pixel(68, 99));
        delete about;
    }
};

QTEST_MAIN(TestHourglass)
#include "tst_hourglass.moc"
