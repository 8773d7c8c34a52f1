#pragma once

// The answers and message-box styles of the modal seam, shared with the core layer so that a
// download run can ask its window for a message box without seeing a widget.
namespace Modal {

// Answers, as the message-box and dialog results the program compares against.
enum Answer : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

// Buttons and icon of a message box; one button set OR-ed with at most one icon, and the
// modality when it is not the whole program's.
enum Style : int {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbButtonMask = 0xF,
    MbIconHand = 0x10,
    MbIconQuestion = 0x20,
    MbIconExclamation = 0x30,
    MbIconInformation = 0x40,
    MbIconMask = 0xF0,
    // Modal to its owner window only: the other windows of the program keep taking input.
    MbOwnerModal = 0x1000,
};

}  // namespace Modal
