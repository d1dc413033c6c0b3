#include "App.h"
#include "LocalizedText.h"
#include "MenuBar1.h"
#include "WinTavimo.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimo"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    LocalizedText::loadTranslations();

    App app;
    app.setMenuBar(MenuBar1::instance());
    app._ApplicationAddMenuHandlers();
    WinTavimo::instance();
    // The open event comes once the event loop runs, after the main window exists.
    QTimer::singleShot(0, &app, &App::Event_Open);
    return QApplication::exec();
}
