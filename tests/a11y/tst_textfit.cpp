// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// With a larger desktop font, or in German and French, every text of every
// window shows whole and no control covers another; at the default font the
// windows keep their designed sizes.
#include "app/core/App.h"
#include "countdown/WinTavimo.h"
#include "platform/desktop/LocalizedText.h"
#include "tests/support/ProgramWindows.h"
#include "updater/ui/UpdateWindow.h"
#include "windows/WinAbout.h"
#include "windows/WinSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Whether the text of `control` shows whole, judged by what the style draws
// around it; the reason when it does not.
QString clipped(const QWidget *control)
{
    const QFontMetricsF metrics(control->font());
    const QStyle *style = control->style();
    QSizeF text;
    QSizeF room = control->contentsRect().size();
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        const QRectF bounds = metrics.boundingRect(
            QRectF(QPointF(), room), (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft,
            label->text());
        text = bounds.size();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        QString caption = button->text();
        caption.remove(QLatin1Char('&'));
        text = {metrics.horizontalAdvance(caption), metrics.height()};
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
        room -= QSizeF(margin, 2 * frame);
    } else if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        double widest = 0;
        for (int row = 0; row < list->count(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(list->itemText(row)));
        text = {widest, metrics.height()};
        const int arrow = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, control);
        room -= QSizeF(arrow + 4, 2);
    } else if (const auto *field = qobject_cast<const QLineEdit *>(control)) {
        text = {metrics.horizontalAdvance(field->text()), metrics.height()};
        room -= QSizeF(4, 2);
    } else {
        return {};
    }
    // Half a pixel for rounding of the glyphs' advances.
    if (text.width() > room.width() + 0.5 || text.height() > room.height() + 0.5)
        return QStringLiteral("%1 needs %2x%3 in %4x%5")
            .arg(control->objectName())
            .arg(text.width())
            .arg(text.height())
            .arg(room.width())
            .arg(room.height());
    return {};
}

QStringList problems(QWidget *content)
{
    QStringList found;
    QList<QWidget *> controls;
    for (QWidget *child : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(content))
            controls << child;
    for (QWidget *control : std::as_const(controls)) {
        if (const QString reason = clipped(control); !reason.isEmpty())
            found << reason;
        if (!content->rect().contains(control->geometry()))
            found << control->objectName() + QStringLiteral(" leaves the window");
        for (QWidget *other : std::as_const(controls)) {
            // The face lies inside its frame by design.
            const bool nested = (control->objectName() == QLatin1String("TavimoClock") &&
                                 other->objectName() == QLatin1String("ImageWell1")) ||
                                (other->objectName() == QLatin1String("TavimoClock") &&
                                 control->objectName() == QLatin1String("ImageWell1"));
            if (other != control && !nested && control->geometry().intersects(other->geometry()))
                found << control->objectName() + QStringLiteral(" covers ") + other->objectName();
        }
    }
    found.removeDuplicates();
    return found;
}

// The device pixels in which `list` draws the text of its current row: what
// differs from the same box drawn with no text.
QRect inkOf(QComboBox *list)
{
    const int row = list->currentIndex();
    const QString text = list->itemText(row);
    const QImage withText = list->grab().toImage();
    list->setItemText(row, QString());
    const QImage without = list->grab().toImage();
    list->setItemText(row, text);
    QRect ink;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            if (withText.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The box's frame line on each side, in device pixels: the outermost pixel,
// looking in from that side across the middle of the box drawn without text,
// that is not the window behind it.
QRect frameOf(QComboBox *list)
{
    const int row = list->currentIndex();
    const QString text = list->itemText(row);
    list->setItemText(row, QString());
    const QImage box = list->grab().toImage();
    list->setItemText(row, text);
    const QRgb window = list->parentWidget()->palette().color(QPalette::Window).rgb();
    const int column = box.width() / 3, middle = box.height() / 2;
    int top = 0, bottom = box.height() - 1, left = 0;
    while (top < middle && box.pixel(column, top) == window)
        ++top;
    while (bottom > middle && box.pixel(column, bottom) == window)
        --bottom;
    while (left < column && box.pixel(left, middle) == window)
        ++left;
    return QRect(QPoint(left, top), QPoint(box.width() - 1, bottom));
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<App> app_;
    QFont defaultFont_;
    std::unique_ptr<QTranslator> translator_;

    void checkAllWindows()
    {
        WinTavimo *main = WinTavimo::instance();
        main->ShowSecondsLeft(59999, 59999);
        WinSettings *settings = WinSettings::instance();
        WinAbout *about = WinAbout::instance();
        UpdateWindow *update = UpdateWindow::instance();
        update->Init(QStringLiteral("12.34.5"), QString(), QString(), 0, QString());
        for (QWidget *window : {static_cast<QWidget *>(main), static_cast<QWidget *>(settings),
                                static_cast<QWidget *>(about), static_cast<QWidget *>(update)}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        QStringList found = problems(main->centralWidget()) + problems(settings->centralWidget()) +
                            problems(about) + problems(update->centralWidget());
        // Every caption the buttons and headings take fits as well.
        for (const char *caption : {"Pause", "Resume"}) {
            main->StartButton->setText(WinTavimo::tr(caption));
            found += problems(main->centralWidget());
        }
        settings->MinutesField->setText(QStringLiteral("2"));
        settings->SecondsField->setText(QStringLiteral("1"));
        found += problems(settings->centralWidget());
        update->InstallButton->setText(UpdateWindow::kDownloadingDots.text());
        found += problems(update->centralWidget());
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

private slots:
    void initTestCase() { defaultFont_ = QApplication::font(); }
    void init() { app_ = std::make_unique<App>(); }
    void cleanup()
    {
        deleteProgramWindows();
        app_.reset();
        QApplication::setFont(defaultFont_);
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }

    // The designed sizes hold at the default font.
    void defaultFontKeepsDesign()
    {
        QCOMPARE(WinSettings::instance()->centralWidget()->size(), WinSettings::kDesignSize);
        QCOMPARE(WinAbout::instance()->size(), WinAbout::kDesignSize);
        WinTavimo *main = WinTavimo::instance();
        QCOMPARE(main->centralWidget()->size(), WinTavimo::kDesignSize);
        QCOMPARE(main->SecondsLeft->geometry(), QRect(14, 298, 270, 20));
        checkAllWindows();
    }

    void largerFontsFit_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("11 pt") << 11;
        QTest::newRow("14 pt") << 14;
    }
    void largerFontsFit()
    {
        QFETCH(int, points);
        QFont font = defaultFont_;
        font.setPointSize(points);
        QApplication::setFont(font);
        checkAllWindows();
        // The windows grew rather than their texts being cut, the About texts too.
        QVERIFY(WinSettings::instance()->centralWidget()->width() >
                WinSettings::kDesignSize.width());
        QVERIFY(WinAbout::instance()->StatAppName->font().pixelSize() > 24);
    }

    // The sound lists' text keeps clear of the edges of its box, with each
    // list showing its highest and deepest row.
    void soundListsKeepTheirMargins_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("11 pt") << 11;
        QTest::newRow("14 pt") << 14;
    }
    void soundListsKeepTheirMargins()
    {
        // Pixels left clear between a text and the frame line, as at the
        // default font.
        constexpr int kClear = 2;
        QFETCH(int, points);
        if (points > 0) {
            QFont font = defaultFont_;
            font.setPointSize(points);
            QApplication::setFont(font);
        }
        WinSettings *settings = WinSettings::instance();
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        QStringList touching;
        for (QComboBox *list : {settings->Ticker, settings->Warning, settings->Buzzer}) {
            const QRect frame = frameOf(list);
            for (int row = 0; row < list->count(); ++row) {
                list->setCurrentIndex(row);
                const QRect ink = inkOf(list);
                QVERIFY2(!ink.isEmpty(), qPrintable(list->itemText(row)));
                const int top = ink.top() - frame.top() - 1;
                const int bottom = frame.bottom() - ink.bottom() - 1;
                const int left = ink.left() - frame.left() - 1;
                if (std::min({top, bottom, left}) < kClear)
                    touching << QStringLiteral("%1 \"%2\": %3 above, %4 below, %5 left of %6x%7")
                                    .arg(list->objectName(), list->itemText(row))
                                    .arg(top)
                                    .arg(bottom)
                                    .arg(left)
                                    .arg(list->width())
                                    .arg(list->height());
            }
        }
        QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral("; "))));
    }

    void translationsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("French") << "fr";
    }
    void translationsFit()
    {
        QFETCH(QString, language);
        translator_ = std::make_unique<QTranslator>();
        const QStringList folders = LocalizedText::translationFolders();
        QVERIFY(!folders.isEmpty());
        QVERIFY(translator_->load(QLocale(language), QStringLiteral("tavimo"), QStringLiteral("_"),
                                  folders.first()));
        QCoreApplication::installTranslator(translator_.get());
        checkAllWindows();
        // Short enough that the fixed windows keep their designed sizes.
        QCOMPARE(WinSettings::instance()->centralWidget()->size(), WinSettings::kDesignSize);
        QCOMPARE(WinAbout::instance()->size(), WinAbout::kDesignSize);
        QCOMPARE(UpdateWindow::instance()->centralWidget()->size(), UpdateWindow::kDesignSize);
        QCOMPARE(WinTavimo::instance()->centralWidget()->minimumSize(), WinTavimo::kMinimumSize);
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
