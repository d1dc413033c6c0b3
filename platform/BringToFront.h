#pragma once

class QWidget;

// Shows a top-level window, restored if it was minimized, in front of the others.
void BringToFront(QWidget *window);
