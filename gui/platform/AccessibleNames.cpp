/*
 * Turns the text of labels into names for the fields they belong to.
 */
#include "gui/platform/AccessibleNames.h"

#include <QLabel>
#include <QRegularExpression>

namespace AccessibleNames {

void nameBuddies(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy || !buddy->accessibleName().isEmpty()) continue;
        QString name = label->text();
        // Drops each ampersand that no other follows: "&Time:" becomes "Time:", and the escaped
        // "R&&D" becomes "R&D".
        name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (name.endsWith(u':')) name.chop(1);
        buddy->setAccessibleName(name.trimmed());
    }
}

}  // namespace AccessibleNames
