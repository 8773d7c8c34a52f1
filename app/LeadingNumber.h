#pragma once

#include <QStringView>

// Reads a number the way C's atoi does: leading blanks and one sign are skipped, digits are
// taken up to the first other character, no digits give 0. Values past the int range saturate.
int leadingNumber(QStringView text);
