#include "gui/platform/QtAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include "gui/platform/OwnerInputBlock.h"
#include "gui/platform/WindowOrder.h"

namespace {

QMessageBox::StandardButtons buttonsFor(int style) {
    switch (style & Modal::MbButtonMask) {
        case Modal::MbOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Modal::MbYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Modal::MbYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconFor(int style) {
    switch (style & Modal::MbIconMask) {
        case Modal::MbIconHand:
            return QMessageBox::Critical;
        case Modal::MbIconQuestion:
            return QMessageBox::Question;
        case Modal::MbIconExclamation:
            return QMessageBox::Warning;
        case Modal::MbIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Ok shares the default with any unlisted button, so a button added to buttonsFor() needs a case
// here or it is answered as IdOk.
int answerFor(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return Modal::IdYes;
        case QMessageBox::No:
            return Modal::IdNo;
        case QMessageBox::Cancel:
            return Modal::IdCancel;
        default:
            return Modal::IdOk;
    }
}

// Directory "/home/u" with name "a.txt" gives "/home/u/a.txt"; a name that is already absolute
// comes back unchanged, and with both empty the path is empty.
QString startPath(const Modal::FileRequest& request) {
    if (request.fileName.isEmpty()) return request.directory;
    if (request.directory.isEmpty()) return request.fileName;
    return QDir(request.directory).filePath(request.fileName);
}

// Runs the box with only its owner refusing input, until it is answered or goes.
int runOwnerModal(QMessageBox* box, QWidget* owner) {
    const OwnerInputBlock block(owner, box);
    QEventLoop loop;
    int button = 0;
    QObject::connect(box, &QDialog::finished, &loop, [&](int result) {
        button = result;
        loop.quit();
    });
    QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A message box is modal to the whole program unless told otherwise.
    box->setWindowModality(Qt::NonModal);
    box->show();
    loop.exec(QEventLoop::DialogExec);
    return button;
}

}  // namespace

int QtAnswerer::messageBox(QWidget* owner, const QString& text, const QString& caption, int style) {
    // On the heap: the owner may go while the box is open (a quit signal ends every download
    // window), taking the box with it.
    QPointer<QMessageBox> box =
        new QMessageBox(iconFor(style), caption, text, buttonsFor(style), owner);
    // Texts may quote a server (an error page, a reply line): never let them format the box.
    box->setTextFormat(Qt::PlainText);
    followOwnerBand(box);
    const int button =
        owner && (style & Modal::MbOwnerModal) ? runOwnerModal(box, owner) : box->exec();
    if (!box) return Modal::IdCancel;
    delete box;
    // Closing a box that has no Cancel button answers with its only or negative button.
    if (button == QMessageBox::Escape || button == 0)
        return (style & Modal::MbButtonMask) == Modal::MbYesNo ? Modal::IdNo : Modal::IdCancel;
    return answerFor(button);
}

// A dialog opens above its owner, also when the owner stays on top.
int QtAnswerer::doModal(QDialog& dialog) {
    followOwnerBand(&dialog);
    // Any result code other than Accepted counts as a cancel, custom done() codes included.
    return dialog.exec() == QDialog::Accepted ? Modal::IdOk : Modal::IdCancel;
}

QString QtAnswerer::openFileName(QWidget* owner, const Modal::FileRequest& request) {
    QFileDialog dialog(owner, request.caption, startPath(request), request.filter);
    followOwnerBand(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // With AnyFile the returned path may name a file that does not exist yet.
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString QtAnswerer::saveFileName(QWidget* owner, const Modal::FileRequest& request) {
    QFileDialog dialog(owner, request.caption, startPath(request), request.filter);
    followOwnerBand(&dialog);
    // The file mode stays at Qt's default, AnyFile, so a new name can be entered.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString QtAnswerer::existingDirectory(QWidget* owner, const Modal::FileRequest& request) {
    // The request's file name, filter and suffix play no part in choosing a directory.
    QFileDialog dialog(owner, request.caption, request.directory);
    followOwnerBand(&dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void QtAnswerer::beep() { QApplication::beep(); }
