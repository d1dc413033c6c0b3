// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Every text of the windows keeps a contrast of at least 4.5:1 against its
// background, on a light and on a dark palette; on the light one the windows
// keep their designed black text and blue links.
#include "app/core/App.h"
#include "countdown/WinTavimo.h"
#include "platform/widgets/ReadableColour.h"
#include "tests/support/ProgramWindows.h"
#include "updater/ui/UpdateWindow.h"
#include "windows/WinAbout.h"
#include "windows/WinSettings.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {

QPalette lightPalette()
{
    return QApplication::style()->standardPalette();
}

// A dark scheme as desktops ship them: light text and links on a dark window.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    dark.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Link, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    return dark;
}

// The colour a text is drawn in and the colour behind it.
double contrastOf(const QWidget *text)
{
    const QPalette palette = text->palette();
    const QColor background = text->autoFillBackground()
                                  ? palette.color(text->backgroundRole())
                                  : text->parentWidget()->palette().color(QPalette::Window);
    return ReadableColour::contrast(palette.color(text->foregroundRole()), background);
}

// The darkest and lightest pixels of a rendered text: the glyphs and the ground.
double renderedContrast(QWidget *text)
{
    const QImage image = text->grab().toImage();
    double lowest = 2, highest = -1;
    QColor dark, light;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            const double luminance = ReadableColour::luminance(colour);
            if (luminance < lowest)
                lowest = luminance, dark = colour;
            if (luminance > highest)
                highest = luminance, light = colour;
        }
    return ReadableColour::contrast(dark, light);
}

// The longest unbroken run of text-coloured pixels in any row, as a share of
// the text's whole width: about 1 where an underline runs beneath the text,
// well below it for letters alone.
double longestRunShare(const QImage &image, const QColor &background)
{
    const auto isText = [&](int x, int y) {
        return ReadableColour::contrast(image.pixelColor(x, y), background) >= 2.0;
    };
    int left = image.width(), right = -1, longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (!isText(x, y)) {
                run = 0;
                continue;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            longest = std::max(longest, ++run);
        }
    }
    return right < left ? 0.0 : double(longest) / (right - left + 1);
}

} // namespace

class TestColours : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<App> app_;

private slots:
    void init() { app_ = std::make_unique<App>(); }
    void cleanup()
    {
        deleteProgramWindows();
        app_.reset();
        QApplication::setPalette(lightPalette());
    }

    void textsRead_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void textsRead()
    {
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? darkPalette() : lightPalette());

        WinTavimo *main = WinTavimo::instance();
        main->ShowSecondsLeft(42, 60);
        WinSettings *settings = WinSettings::instance();
        WinAbout *about = WinAbout::instance();
        UpdateWindow *update = UpdateWindow::instance();
        update->Init(QStringLiteral("2.0"), QString(), QString(), 0, QString());

        QList<QLabel *> texts{main->SecondsLeft,  about->StaticText4,  about->StaticText5,
                              about->StatAppName, about->DateModified, about->StaticText3,
                              update->StaticText1};
        texts += settings->findChildren<QLabel *>();
        for (QLabel *text : std::as_const(texts)) {
            QVERIFY2(contrastOf(text) >= ReadableColour::kMinimumContrast,
                     qPrintable(text->objectName() + QStringLiteral(": ") +
                                QString::number(contrastOf(text))));
        }
        // What is drawn reads as well as the colours say.
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QVERIFY2(renderedContrast(main->SecondsLeft) >= ReadableColour::kMinimumContrast,
                 qPrintable(QString::number(renderedContrast(main->SecondsLeft))));
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(renderedContrast(about->StaticText4) >= ReadableColour::kMinimumContrast);

        if (!dark) {
            QCOMPARE(main->SecondsLeft->palette().color(QPalette::WindowText), QColor(Qt::black));
            QCOMPARE(about->StaticText4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QCOMPARE(update->StaticText1->palette().color(QPalette::WindowText), QColor(Qt::black));
        } else {
            QCOMPARE(main->SecondsLeft->palette().color(QPalette::WindowText),
                     darkPalette().color(QPalette::WindowText));
            QCOMPARE(about->StaticText5->palette().color(QPalette::WindowText),
                     darkPalette().color(QPalette::Link));
        }
    }

    // A link drawn in another colour than the designed blue keeps an
    // underline, so that it still looks like a link; in the designed blue it
    // stays as designed. Breeze Dark's link colour misses 4.5:1 by a hair and
    // falls back to the plain text colour.
    void linksStayLinks_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QColor>("shownIn");
        QTest::addColumn<bool>("underlined");
        QPalette breeze = darkPalette();
        breeze.setColor(QPalette::Link, QColor(0x1d, 0x99, 0xf3));
        QTest::newRow("light: designed blue") << lightPalette() << QColor(0, 0, 255) << false;
        QTest::newRow("dark: the palette's link colour")
            << darkPalette() << QColor(0x3d, 0xae, 0xe9) << true;
        QTest::newRow("dark, link colour at 4.496:1: white") << breeze << QColor(Qt::white) << true;
    }
    void linksStayLinks()
    {
        QFETCH(QPalette, palette);
        QFETCH(QColor, shownIn);
        QFETCH(bool, underlined);
        // The row's premise: just short of the threshold.
        const double breeze =
            ReadableColour::contrast(QColor(0x1d, 0x99, 0xf3), QColor(0x2a, 0x2e, 0x32));
        QVERIFY(breeze > 4.49 && breeze < ReadableColour::kMinimumContrast);

        QApplication::setPalette(palette);
        WinAbout *about = WinAbout::instance();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        const QColor window = about->palette().color(QPalette::Window);
        for (QLabel *link : {about->StaticText4, about->StaticText5}) {
            QCOMPARE(link->palette().color(QPalette::WindowText), shownIn);
            QCOMPARE(link->font().underline(), underlined);
            const double share = longestRunShare(link->grab().toImage(), window);
            QVERIFY2(
                underlined ? share > 0.9 : share < 0.5,
                qPrintable(link->objectName() + QStringLiteral(": ") + QString::number(share)));
        }
        // Another scheme while the window is open: the underline follows.
        QApplication::setPalette(underlined ? lightPalette() : darkPalette());
        QTRY_COMPARE(about->StaticText4->font().underline(), !underlined);
    }

    // A scheme chosen while the windows are open reaches them too.
    void paletteChangedWhileOpen()
    {
        WinTavimo *main = WinTavimo::instance();
        WinAbout *about = WinAbout::instance();
        QApplication::setPalette(darkPalette());
        QVERIFY(contrastOf(main->SecondsLeft) >= ReadableColour::kMinimumContrast);
        QVERIFY(contrastOf(about->StaticText4) >= ReadableColour::kMinimumContrast);
        QApplication::setPalette(lightPalette());
        QCOMPARE(about->StaticText4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
};

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
