#pragma once

#include <QList>

class QWidget;

// The controls of a window that take the focus by Tab, in the order its layouts show them:
// boxes from top to bottom, grids and forms row by row, left to right, into group boxes.
QList<QWidget*> controlsInLayoutOrder(QWidget* window);

// Makes Tab visit the window's controls in their layout order instead of creation order.
void setTabOrderFromLayout(QWidget* window);
