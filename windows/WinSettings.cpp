// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "WinSettings.h"

#include "LabelledList.h"
#include "app/core/App.h"
#include "app/core/SoundCatalogue.h"
#include "platform/common/Val.h"
#include "platform/widgets/AnchorLayout.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each list offers "None" first, then its sounds in the catalogue's order,
// which is not alphabetical ("Scream Shut Up" before "Scream").
QStringList withNone(const QStringList &sounds)
{
    return QStringList{SoundCatalogue::noneName()} + sounds;
}

// The text a row shows: "None" or the sound's name, in the user's language.
QString shownAs(const QString &row)
{
    return row == SoundCatalogue::noneName()
               ? WinSettings::tr("None", "no sound")
               : QCoreApplication::translate("SoundCatalogue", row.toUtf8().constData());
}

// Every control keeps its design position: the window does not resize.
constexpr Qt::Edges kFixed = Qt::LeftEdge | Qt::TopEdge;

} // namespace

WinSettings *WinSettings::instance()
{
    return Shared::instance([] { return new WinSettings; },
                            Shared::ShownWhenBuilt | Shared::CentredWhenFirstShown);
}

WinSettings::WinSettings()
{
    Layout();
    CreateControls();
    AttachHandlers();
    Event_Open();
}

WinSettings::~WinSettings() = default;

void WinSettings::Layout()
{
    // The content keeps its design size; the window has no menu bar of its own.
    setWindowTitle(tr("Preferences"));
    // A tool window floats above the application's other windows.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    auto *content = new QWidget(this);
    content->setFixedSize(kDesignSize);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void WinSettings::CreateControls()
{
    QWidget *content = centralWidget();
    auto *layout = new AnchorLayout(kDesignSize, content);

    const auto label = [&](const char *name, const QString &text, Qt::Alignment alignment,
                           const QRect &geometry) {
        auto *control = new QLabel(text, content);
        control->setObjectName(QString::fromLatin1(name));
        control->setAlignment(alignment | Qt::AlignVCenter);
        layout->addWidget(control, geometry, kFixed);
        return control;
    };
    const auto popup = [&](const char *name, const QStringList &rows, const QString &helpTag,
                           const QRect &geometry) {
        auto *control = new LabelledList(content);
        control->setObjectName(QString::fromLatin1(name));
        // Each row carries the sound's name, which is what the settings hold.
        for (const QString &row : rows)
            control->addItem(shownAs(row), row);
        control->setCurrentIndex(1);
        control->setMaxVisibleItems(static_cast<int>(rows.size()));
        control->setToolTip(helpTag);
        layout->addWidget(control, geometry, kFixed);
        return control;
    };
    const auto field = [&](const char *name, const char *text, const QRect &geometry) {
        auto *control = new QLineEdit(QString::fromUtf8(text), content);
        control->setObjectName(QString::fromLatin1(name));
        control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(control, geometry, kFixed);
        return control;
    };

    MinutesHeading = label("MinutesHeading", tr("Minute"), Qt::AlignLeft, {20, 110, 60, 20});
    Warning = popup("Warning", withNone(SoundCatalogue::warningNames()),
                    tr("Choose a sound heard as a 10 second warning."), {99, 45, 200, 20});
    Ticker = popup("Ticker", withNone(SoundCatalogue::tickerNames()),
                   tr("Choose a sound that ticks throughout the countdown."), {99, 13, 200, 20});
    SecondHeading = label("SecondHeading", tr("Seconds"), Qt::AlignRight, {171, 110, 57, 20});
    Buzzer = popup("Buzzer", withNone(SoundCatalogue::buzzerNames()),
                   tr("Choose a sound indicating the time is up."), {99, 77, 200, 20});

    ClosePrefs = new QPushButton(tr("OK"), content);
    ClosePrefs->setObjectName(QStringLiteral("ClosePrefs"));
    ClosePrefs->setDefault(true);
    layout->addWidget(ClosePrefs, {219, 142, 80, 20}, kFixed);

    StaticText3 = label("StaticText3", tr("Ticker"), Qt::AlignLeft, {20, 14, 60, 20});
    StaticText4 = label("StaticText4", tr("Warning"), Qt::AlignLeft, {20, 46, 60, 20});
    StaticText5 = label("StaticText5", tr("Buzzer"), Qt::AlignLeft, {20, 78, 60, 20});
    MinutesField = field("MinutesField", "1", {99, 109, 60, 22});
    SecondsField = field("SecondsField", "0", {239, 108, 60, 22});

    // The keyboard visits the controls in this order; the texts never take the focus.
    setTabOrder(Warning, Ticker);
    setTabOrder(Ticker, Buzzer);
    setTabOrder(Buzzer, ClosePrefs);
    setTabOrder(ClosePrefs, MinutesField);
    setTabOrder(MinutesField, SecondsField);

    // Each list and field is named after its label, as a screen reader says it.
    StaticText3->setBuddy(Ticker);
    StaticText4->setBuddy(Warning);
    StaticText5->setBuddy(Buzzer);
    MinutesHeading->setBuddy(MinutesField);
    SecondHeading->setBuddy(SecondsField);
    MinutesField->setAccessibleDescription(tr("The length of a count, minutes part."));
    SecondsField->setAccessibleDescription(tr("The length of a count, seconds part."));

    // A label too narrow for its text widens toward its field, short of it,
    // before the window grows.
    for (QLabel *text : {StaticText3, StaticText4, StaticText5, MinutesHeading})
        layout->allowWidening(text, 0, 15);
    layout->allowWidening(SecondHeading, 8, 0);

    // The headings change between singular and plural: the longer must fit too.
    MinutesHeading->setText(tr("Minutes"));
    SecondHeading->setText(tr("Seconds"));
    layout->growToFitTexts();
    MinutesHeading->setText(tr("Minute"));
    content->setFixedSize(layout->sizeHint());
}

// Only now, with every design value in place, do changes count as the user's.
void WinSettings::AttachHandlers()
{
    connect(Ticker, &QComboBox::currentIndexChanged, this, &WinSettings::Ticker_Change);
    connect(Warning, &QComboBox::currentIndexChanged, this, &WinSettings::Warning_Change);
    connect(Buzzer, &QComboBox::currentIndexChanged, this, &WinSettings::Buzzer_Change);
    connect(MinutesField, &QLineEdit::textChanged, this, &WinSettings::MinutesField_TextChange);
    connect(SecondsField, &QLineEdit::textChanged, this, &WinSettings::SecondsField_TextChange);
    connect(ClosePrefs, &QPushButton::clicked, this, &WinSettings::ClosePrefs_Action);
}

void WinSettings::Event_Open()
{
    SecondsField->selectAll();
    MinutesField->selectAll();
    MinutesField->setFocus();
}

void WinSettings::Show()
{
    Shared::show(this);
}

void WinSettings::Ticker_Change()
{
    App::instance()->PlaySound(Ticker->currentData().toString());
    App::instance()->CurrentTicker = Ticker->currentData().toString();
}

void WinSettings::Warning_Change()
{
    App::instance()->PlaySound(Warning->currentData().toString());
    App::instance()->CurrentWarning = Warning->currentData().toString();
}

void WinSettings::Buzzer_Change()
{
    App::instance()->PlaySound(Buzzer->currentData().toString());
    App::instance()->CurrentBuzzer = Buzzer->currentData().toString();
}

// The heading follows the number before it is made a whole 32-bit number, so
// "1.5" reads "Minutes" although 1 is written.
void WinSettings::MinutesField_TextChange()
{
    const double number = Val(MinutesField->text());
    App::instance()->CurrentMinutes = TruncateToInt32(number);
    MinutesHeading->setText(number == 1.0 ? tr("Minute") : tr("Minutes"));
}

void WinSettings::SecondsField_TextChange()
{
    const double number = Val(SecondsField->text());
    App::instance()->CurrentSeconds = TruncateToInt32(number);
    SecondHeading->setText(number == 1.0 ? tr("Second") : tr("Seconds"));
}

void WinSettings::ClosePrefs_Action()
{
    hide();
}

// OK is both the default and the cancel button: Return, Enter and Escape
// press it from anywhere in the window. They arrive here only when the
// focused control has no use for them (the text fields and a closed list pass
// them on); an open list's popup keeps them, so choosing a row with Return or
// leaving the popup with Escape never closes the window. Shortcuts would take
// the keys before the popup sees them.
void WinSettings::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        event->accept();
        ClosePrefs->click();
        return;
    default:
        break;
    }
    QMainWindow::keyPressEvent(event);
}

bool WinSettings::Event_CancelClose()
{
    return false;
}

void WinSettings::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
    Shared::closed(this, event);
}
