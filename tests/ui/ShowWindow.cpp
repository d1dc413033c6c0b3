// Shows one of the program's secondary windows on its own, for screenshots:
//   tavimo_show_window settings|about
#include "App.h"
#include "WinAbout.h"
#include "WinSettings.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimo"));
    const QStringList arguments = QApplication::arguments();
    const QString which = arguments.value(1);

    App app;
    if (which == QLatin1String("settings"))
        WinSettings::instance()->Show();
    else if (which == QLatin1String("about"))
        WinAbout::instance()->Show();
    else {
        qWarning("usage: tavimo_show_window settings|about");
        return 2;
    }
    return QApplication::exec();
}
