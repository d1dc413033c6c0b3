#include "App.h"
#include "LocalizedText.h"
#include "WinTavimo.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimo"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    LocalizedText::loadTranslations();

    App app;
    WinTavimo::instance();
    return QApplication::exec();
}
