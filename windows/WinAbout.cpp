#include "WinAbout.h"

#include "AnchorLayout.h"
#include "App.h"
#include "AppInfo.h"
#include "BuildConfig.h"
#include "Hourglass100x100.h"
#include "UrlOpener.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace {

constexpr Qt::Edges kFixed = Qt::LeftEdge | Qt::TopEdge;

// Font sizes are given in the same units as the control positions, so that
// the texts fit their boxes whatever the screen's resolution.
QFont systemFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixelSize);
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
    setWindowTitle(QStringLiteral("About Tavimo"));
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
    const auto link = [&](const char *name, const char *address, const char *helpTag,
                          const QRect &geometry) {
        auto *control = text(name, QString::fromUtf8(address), systemFont(12), geometry);
        control->setWordWrap(true);
        QPalette blue = control->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
        control->setPalette(blue);
        control->setToolTip(QString::fromUtf8(helpTag));
        // Qt shows a control's own pointer shape whenever the pointer is over it.
        control->setCursor(Qt::PointingHandCursor);
        return control;
    };

    // The picture, unscaled from the top-left corner and cut off at the edges.
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setPixmap(QPixmap::fromImage(Hourglass100x100()));
    layout->addWidget(Canvas1, {20, 14, 69, 100}, kFixed);

    QFont small = systemFont(11);
    StaticText3 = text("StaticText3",
                       QStringLiteral("Countdown timing system\n") +
                           QString::fromUtf8(BuildConfig::kCopyright),
                       small, {101, 78, 244, 36});

    DateModified = text("DateModified", QString(), systemFont(10), {101, 54, 244, 12});
    DateModified_Open();

    StatAppName =
        text("StatAppName", QStringLiteral("Tavimo"), systemFont(24, true), {101, 14, 244, 33});

    StaticText4 = link("StaticText4", BuildConfig::kContactEmail, "Click to send email.",
                       {101, 126, 244, 20});
    StaticText4->installEventFilter(this);

    StaticText5 = link("StaticText5", BuildConfig::kWebHost, "Click to access web site.",
                       {101, 152, 244, 20});
    StaticText5->installEventFilter(this);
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
        App::instance()->DisplayError(QStringLiteral("An unknown exception error occurred"));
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
