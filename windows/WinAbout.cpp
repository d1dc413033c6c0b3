// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "WinAbout.h"

#include "Hourglass100x100.h"
#include "LinkLabel.h"
#include "app/core/App.h"
#include "platform/common/BuildConfig.h"
#include "platform/desktop/AppInfo.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/widgets/AnchorLayout.h"
#include "platform/widgets/ReadableColour.h"
#include "platform/widgets/TextFit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QUrl>

namespace {

constexpr Qt::Edges kFixed = Qt::LeftEdge | Qt::TopEdge;

// Font sizes are given in the same units as the control positions, so that
// the texts fit their boxes whatever the screen's resolution; they grow with a
// larger desktop font, and the window with them.
QFont systemFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(TextFit::grown(pixelSize, TextFit::fontGrowth()));
    font.setBold(bold);
    return font;
}

} // namespace

WinAbout *WinAbout::instance()
{
    return Shared::instance([] { return new WinAbout; },
                            Shared::ShownWhenBuilt | Shared::CentredWhenFirstShown);
}

WinAbout::WinAbout()
{
    Layout();
    CreateControls();
}

WinAbout::~WinAbout() = default;

QUrl WinAbout::MailUrl()
{
    return QUrl(QStringLiteral("mailto:") + QString::fromUtf8(BuildConfig::kContactEmail) +
                QStringLiteral("?subject=Message%20from%20Merlow"));
}

QUrl WinAbout::WebUrl()
{
    return QUrl(QStringLiteral("https://") + QString::fromUtf8(BuildConfig::kWebHost) +
                QStringLiteral("/"));
}

void WinAbout::Layout()
{
    setWindowTitle(tr("About Tavimo"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(kDesignSize);
}

void WinAbout::CreateControls()
{
    auto *layout = new AnchorLayout(kDesignSize, this);
    const auto text = [&](const char *name, const QString &content, const QFont &font,
                          const QRect &geometry) {
        auto *control = new QLabel(content, this);
        control->setObjectName(QString::fromLatin1(name));
        control->setAlignment(Qt::AlignCenter);
        control->setFont(font);
        layout->addWidget(control, geometry, kFixed);
        return control;
    };
    const auto link = [&](const char *name, const char *address, const QString &helpTag,
                          const QUrl &url, const QRect &geometry) {
        auto *control = new LinkLabel(QString::fromUtf8(address), url, this);
        control->setObjectName(QString::fromLatin1(name));
        control->setAlignment(Qt::AlignCenter);
        control->setFont(systemFont(12));
        layout->addWidget(control, geometry, kFixed);
        control->setWordWrap(true);
        control->setToolTip(helpTag);
        // Qt shows a control's own pointer shape whenever the pointer is over it.
        control->setCursor(Qt::PointingHandCursor);
        return control;
    };

    // The picture, unscaled from the top-left corner and cut off at the edges.
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ShowPicture();
    layout->addWidget(Canvas1, {20, 14, 69, 100}, kFixed);
    Canvas1->setAccessibleName(tr("Hourglass"));

    QFont small = systemFont(11);
    StaticText3 = text("StaticText3",
                       tr("Countdown timing system") + QLatin1Char('\n') +
                           QString::fromUtf8(BuildConfig::kCopyright),
                       small, {101, 78, 244, 36});

    DateModified = text("DateModified", QString(), systemFont(10), {101, 54, 244, 12});
    DateModified_Open();

    StatAppName = text("StatAppName", tr("Tavimo"), systemFont(24, true), {101, 14, 244, 33});

    StaticText4 = link("StaticText4", BuildConfig::kContactEmail, tr("Click to send email."),
                       MailUrl(), {101, 126, 244, 20});
    StaticText4->installEventFilter(this);

    StaticText5 = link("StaticText5", BuildConfig::kWebHost, tr("Click to access web site."),
                       WebUrl(), {101, 152, 244, 20});
    StaticText5->installEventFilter(this);
    UpdateColours();

    // The links are commands too: Tab reaches them, Return or Space opens them.
    connect(static_cast<LinkLabel *>(StaticText4), &LinkLabel::activated, this,
            &WinAbout::StaticText4_MouseDown);
    connect(static_cast<LinkLabel *>(StaticText5), &LinkLabel::activated, this,
            &WinAbout::StaticText5_MouseDown);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    setFixedSize(TextFit::grown(kDesignSize, layout->growToFitTexts()));
}

void WinAbout::UpdateColours()
{
    // The designed blue where it reads; the palette's link colour on a dark
    // window, or plain text colour, then underlined.
    for (QLabel *link : {StaticText4, StaticText5})
        ReadableColour::applyToLink(link, QColor(0, 0, 255));
}

void WinAbout::ShowPicture()
{
    // Drawn for the screen's device pixels: sharp at 1.5 and 2 as at 1.
    Canvas1->setPixmap(QPixmap::fromImage(Hourglass100x100(devicePixelRatioF())));
}

void WinAbout::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && StaticText4)
        UpdateColours();
}

bool WinAbout::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Moved to a screen of another device pixel ratio.
    if (event->type() == QEvent::ScreenChangeInternal && Canvas1)
        ShowPicture();
    return handled;
}

void WinAbout::DateModified_Open()
{
    const AppInfo &info = AppInfo::current();
    DateModified->setText(info.name() + QStringLiteral(" v") +
                          QString::number(info.majorVersion()) + QLatin1Char('.') +
                          QString::number(info.minorVersion()));
}

void WinAbout::Show()
{
    Shared::show(this);
}

bool WinAbout::eventFilter(QObject *watched, QEvent *event)
{
    // The second press of a double click arrives as a double-click event; on a
    // link it is a press like the first, never a click on the background.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // A press on a link opens it and goes no further: it is not a click
        // on the background.
        if (watched == StaticText4) {
            StaticText4_MouseDown();
            return true;
        }
        if (watched == StaticText5) {
            StaticText5_MouseDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool WinAbout::StaticText4_MouseDown()
{
    OpenLink(MailUrl());
    return false;
}

bool WinAbout::StaticText5_MouseDown()
{
    OpenLink(WebUrl());
    return false;
}

// Only an error raised by the call is reported. An address that no program
// takes is not: the system gives no reason, and the web-site command of the
// Help menu treats it the same way.
void WinAbout::OpenLink(const QUrl &url)
{
    try {
        UrlOpener::current().open(url);
    } catch (...) {
        App::instance()->DisplayError(tr("An unknown exception error occurred"));
    }
}

// The picture and the plain texts let clicks through, so they count as the
// background too; only the links keep theirs.
void WinAbout::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    Event_MouseDown();
}

bool WinAbout::Event_MouseDown()
{
    close();
    return false;
}

void WinAbout::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    Shared::closed(this, event);
}
