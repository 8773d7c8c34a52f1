#pragma once

class QWidget;

// Accessible names for screen readers.
namespace AccessibleNames {

// Every label under `root` that has a buddy names it (its text without the mnemonic and the
// closing colon), unless the buddy has a name already.
void nameBuddies(QWidget* root);

}  // namespace AccessibleNames
