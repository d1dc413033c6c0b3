#include "SystemAlert.h"

#include <QApplication>

void SystemAlert::beep()
{
    QApplication::beep();
}

SystemAlert &SystemAlert::system()
{
    static SystemAlert alert;
    return alert;
}
