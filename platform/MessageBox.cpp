#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>

void MessageBox::show(const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

MessageBox &MessageBox::system()
{
    static MessageBox box;
    return box;
}
