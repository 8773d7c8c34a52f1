/*
 * Follows addresses and comments from the ways a user or another program can hand them in to the
 * rows of the queue view: paste, drop, the address dialog, the hand-over call and a queue file.
 * Scripted answers stand in for dialogs and message boxes, and a recorder for sounds, so a test
 * queues its answers first, then calls the view's handler, then reads rows, messages and sounds.
 * The cutter of pasted text and the check of a single address are also tested alone, without the
 * view.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/AppSettingsStore.h"
#include "gui/app/UrlHandOver.h"
#include "gui/engine/CCommentDlg.h"
#include "gui/options/CAddUrlDlg.h"
#include "gui/platform/Clipboard.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "gui/queue/QueueFile.h"
#include "queue/IntakeCheck.h"
#include "queue/PastedText.h"
#include "queue/QueueFileWriter.h"
#include "res/AppStrings.h"
#include "res/IntakeStrings.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/ScriptedAnswerer.h"

// Any run of spaces, tabs or line breaks counts as one cut, so no empty items arise and text of
// white space alone gives none. Cutting does not judge: "x" and "y" come out as items beside the
// addresses, and a repeated address stays twice.
TEST(PastedText, CutsAtSeparatorsAndLineBreaks) {
    const struct {
        const char* text;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"http://h/a\nhttp://h/b\nhttp://h/c\n", {"http://h/a", "http://h/b", "http://h/c"}},
        {"http://h/a\nhttp://h/b\nhttp://h/c", {"http://h/a", "http://h/b", "http://h/c"}},
        {"http://h/a\r\nhttp://h/b\r\n", {"http://h/a", "http://h/b"}},
        {"http://h/a http://h/b\nhttp://h/c\n", {"http://h/a", "http://h/b", "http://h/c"}},
        {"http://h/a\thttp://h/b", {"http://h/a", "http://h/b"}},  // the last line as any other
        {"http://a/a.zip http://a/b.zip", {"http://a/a.zip", "http://a/b.zip"}},
        {"x\ny  http://h/a http://h/b ", {"x", "y", "http://h/a", "http://h/b"}},
        {"\nhttp://h/a\nhttp://h/b\n", {"http://h/a", "http://h/b"}},
        {" \t\n \r\n", {}},
        {"http://h/a\nhttp://h/a\n", {"http://h/a", "http://h/a"}},
        {"http://h/a\n\n  \nhttp://h/b", {"http://h/a", "http://h/b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PastedText::cut(QString::fromUtf8(c.text)), c.items) << c.text;
}

namespace {

// A clipboard that fails at one step, as when another program holds it.
class FailingClipboard : public Clipboard::Writer {
public:
    // Registers itself for as long as it lives, and the destructor puts the ordinary clipboard
    // back by passing null. Kept inside a block, it cannot reach the code after it. Only one may
    // exist at a time, since the first one destroyed would remove the other.
    explicit FailingClipboard(Clipboard::Result result) : m_result(result) {
        Clipboard::setWriter(this);
    }
    ~FailingClipboard() override { Clipboard::setWriter(nullptr); }
    Clipboard::Result replaceText(const QString&) override { return m_result; }

private:
    Clipboard::Result m_result;
};

// Fills in the comment dialog and presses OK.
ScriptedAnswerer::DialogScript commentWith(const QString& text) {
    // The text is captured by value because the script runs later, when the dialog opens. The cast
    // to a reference throws if some other dialog came up. The result is read back after accept,
    // because a dialog may refuse to close, and the answer must then be Cancel.
    return [text](QDialog& dialog) {
        auto& comment = dynamic_cast<CCommentDlg&>(dialog);
        comment.commentField()->setText(text);
        comment.accept();
        return comment.result() == QDialog::Accepted ? int(Modal::IdOk) : int(Modal::IdCancel);
    };
}

int cancel(QDialog&) { return Modal::IdCancel; }

}  // namespace

// Holds a shown view with its settings and recorders. The view is declared last, so it is built
// after the objects that answer its dialogs and record its sounds, and destroyed before them. In
// the model's columns, 0 is the address and 2 the comment.
class IntakeTest : public ::testing::Test {
protected:
    IntakeTest() : view(settings) {
        view.resize(600, 300);
        view.show();
    }
    void set(const std::function<void(AppSettings&)>& change) { settings.update(change); }
    QStringList column(int c) {
        QStringList texts;
        for (int r = 0; r < view.rowCount(); ++r) texts << view.model()->text(r, c);
        return texts;
    }
    // Goes through the application's clipboard and the view's own paste handler, so it covers
    // reading the clipboard, cutting and checking together.
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        view.OnEditPaste();
    }
    // Clears first, then adds the rows one at a time: {1, 3} selects rows 1 and 3 but not row 2
    // between them.
    void select(std::initializer_list<int> rows) {
        view.list()->clearSelection();
        for (int r : rows) view.selectRows(r, r);
    }
    // The numbers start at 0 on each call, whatever rows are there already, so a test that clears
    // the model first finds the same addresses again.
    void addRows(int count) {
        for (int r = 0; r < count; ++r)
            view.AddRow(QStringLiteral("http://h/%1.zip").arg(r), "", "");
    }

    AppSettingsStore settings;
    ScriptedAnswerer answerer;
    RecordingSoundPlayer sounds;
    CQueueView view;
};

TEST_F(IntakeTest, PasteAddsParsedItemsAndSoundsOncePerPaste) {
    // One refused piece makes the whole paste count as refused: two good addresses around
    // "not-an-address" still give both rows, but only the "rejected" sound. An empty clipboard
    // gives neither sound nor beep, since there was nothing to judge.
    const struct {
        const char* text;
        QStringList urls;
        QStringList played;  // with intake sounds on
        int beeps;           // with intake sounds off
    } cases[] = {
        {"\nhttp://h/a.zip\nnot-an-address\nhttp://h/a.zip\n",
         {"http://h/a.zip", "http://h/a.zip"},
         {"rejected"},
         1},
        {"one\ntwo\nthree\nhttp://h/b\nfour\n", {"http://h/b"}, {"rejected"}, 1},
        {"http://h/a\nhttp://h/b\nhttp://h/c\n",
         {"http://h/a", "http://h/b", "http://h/c"},
         {"added"},
         0},
        {"bad\nworse\n", {}, {"rejected"}, 1},
        {"", {}, {}, 0},
    };
    for (const auto& c : cases) {
        // Sound and beep exclude each other: with intake sounds on the recorder gets the name and
        // no beep comes, with them off a refusal beeps once and a clean paste stays silent.
        for (bool soundsOn : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.text << " sounds " << soundsOn);
            // The same view and recorders serve all the cases, so what the case before left behind
            // has to go first.
            view.model()->clear();
            sounds.played.clear();
            answerer.beeps = 0;
            set([&](AppSettings& s) { s.m_bIntakeSounds = soundsOn; });

            paste(QString::fromUtf8(c.text));
            EXPECT_EQ(column(0), c.urls);
            EXPECT_EQ(column(2), QStringList(c.urls.size(), QString()));
            EXPECT_EQ(sounds.played, soundsOn ? c.played : QStringList());
            EXPECT_EQ(answerer.beeps, soundsOn ? 0 : c.beeps);
            EXPECT_TRUE(answerer.messages.empty());
        }
    }
}

// A paste big enough to be checked on several threads keeps the order of its items, plays one
// sound and gives one message that counts every refused item.
TEST_F(IntakeTest, ABigMixedPasteKeepsItsOrderAndSoundsOnce) {
    set([](AppSettings& s) { s.m_bIntakeSounds = 1; });
    QString text;
    QStringList expected;
    int refusedWithReason = 0;
    // Mixes three kinds of item. The test for 997 comes first, so a number such as 0 or 12961,
    // which 13 divides too, becomes a control-character address. That makes 41 refusals with a
    // reason, 3073 items that do not parse and 36886 expected rows.
    for (int i = 0; i < 40000; ++i) {
        if (i % 997 == 0) {
            text += QStringLiteral("http://h/bad\x01%1\n").arg(i);  // a reason of its own
            ++refusedWithReason;
        } else if (i % 13 == 0) {
            text += QStringLiteral("no-address-%1\n").arg(i);  // does not parse
        } else {
            text += QStringLiteral("  http://h/%1.zip\n").arg(i);
            expected << QStringLiteral("http://h/%1.zip").arg(i);
        }
    }
    paste(text);
    EXPECT_EQ(column(0), expected);
    EXPECT_EQ(sounds.played, QStringList({"rejected"}));
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_TRUE(answerer.messages[0].text.startsWith(
        Strings::szControlCharacterRefused.arg("U+0001").arg(13).arg("http://h/bad 0")));
    EXPECT_TRUE(answerer.messages[0].text.endsWith(Strings::szMoreRefused.arg(refusedWithReason)));
}

TEST_F(IntakeTest, PasteAsksACommentPerAddressAndACancelStillAdds) {
    set([](AppSettings& s) { s.m_bAskCommentOnPaste = 1; });
    // The answers are used up in the order they were queued, one for each dialog, so the cancel
    // meets the second address. That row is still added, with an empty comment.
    answerer.answerDialog(commentWith("first"));
    answerer.answerDialog(cancel);
    answerer.answerDialog(commentWith("third"));

    paste("http://h/dir/one.iso\nftp://h/two.tar.gz\nhttp://h/three\n");
    EXPECT_EQ(column(0),
              QStringList({"http://h/dir/one.iso", "ftp://h/two.tar.gz", "http://h/three"}));
    EXPECT_EQ(column(2), QStringList({"first", "", "third"}));
    // Each caption ends with the last part of the address path, so the user can tell which of
    // several pasted addresses the question is about.
    const QString prefix = Strings::szCommentCaption + Strings::szCommentCaptionSeparator;
    EXPECT_EQ(answerer.dialogTitles,
              std::vector<QString>({prefix + "one.iso", prefix + "two.tar.gz", prefix + "three"}));
}

TEST_F(IntakeTest, CopyOfTwoRowsPastesBackInOrder) {
    addRows(5);
    select({1, 3});
    view.OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("http://h/1.zip\nhttp://h/3.zip\n"));

    // Emptying the model first proves that the rows come from the clipboard. The copied text ends
    // with a line break, which must not turn into a third, refused item.
    view.model()->clear();
    view.OnEditPaste();
    EXPECT_EQ(column(0), QStringList({"http://h/1.zip", "http://h/3.zip"}));
    EXPECT_TRUE(answerer.messages.empty());
}

// The status bar names what a paste skipped: how many pieces and the first of them.
TEST_F(IntakeTest, PasteNamesWhatItSkippedInTheStatusBar) {
    const struct {
        const char* text;
        int rows;
        QString status;
    } cases[] = {
        {"http://h/a http://h/b\nhttp://h/c", 3, {}},
        {"see http://h/a and\nhttp://h/b", 2, Strings::szPasteSkipped.arg(2).arg("see")},
        {"http://h/a\n\u202e\nhttp://h/b x", 2, Strings::szPasteSkipped.arg(2).arg("[U+202E]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        view.model()->clear();
        answerer.messages.clear();
        QSignalSpy status(&view, &CQueueView::statusMessage);
        paste(QString::fromUtf8(c.text));
        EXPECT_EQ(view.rowCount(), c.rows);
        // With nothing skipped, no status message may be sent at all. This has to be an assertion,
        // because the line below reads the first recorded signal.
        ASSERT_EQ(status.size(), c.status.isEmpty() ? 0 : 1);
        if (!c.status.isEmpty()) {
            EXPECT_EQ(status[0][0].toString(), c.status);
        }
    }
}

TEST_F(IntakeTest, CutKeepsTheRowsWhenTheClipboardFails) {
    // Each step of replacing the clipboard text can fail on its own and has its own message. In
    // all three cases the rows must stay, or a failed cut would lose addresses that never reached
    // the clipboard.
    const struct {
        Clipboard::Result result;
        QString message;
    } cases[] = {
        {Clipboard::Result::OpenFailed, Strings::szClipboardOpenFailed},
        {Clipboard::Result::EmptyFailed, Strings::szClipboardEmptyFailed},
        {Clipboard::Result::SetFailed, Strings::szClipboardSetFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        view.model()->clear();
        answerer.messages.clear();
        addRows(3);
        select({0, 2});
        // Created after the rows are selected and destroyed at the end of each round, so the cut
        // after the loop meets the ordinary clipboard again.
        FailingClipboard clipboard(c.result);
        view.OnEditCut();
        ASSERT_EQ(answerer.messages.size(), 1u);
        EXPECT_EQ(answerer.messages[0].text, c.message);
        EXPECT_EQ(view.rowCount(), 3);
    }
    // With a clipboard that takes them, the rows go.
    view.model()->clear();
    answerer.messages.clear();
    addRows(3);
    select({0, 2});
    view.OnEditCut();
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_EQ(column(0), QStringList({"http://h/1.zip"}));
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("http://h/0.zip\nhttp://h/2.zip\n"));
}

TEST_F(IntakeTest, ClearTakesTheSelectionOrTheWholeQueueAfterTheQuestion) {
    // The question guards only the clearing of the whole queue. In the last case two of three rows
    // are selected, so they go without a question although confirmation is on, and the listed
    // answer is never queued. No and Cancel both leave the three rows in place.
    const struct {
        bool confirm;
        std::vector<int> selected;
        int answer;
        int rowsLeft;
        size_t questions;
    } cases[] = {
        {false, {}, Modal::IdYes, 0, 0},  // no question when the confirmation is off
        {true, {}, Modal::IdYes, 0, 1},
        {true, {}, Modal::IdNo, 3, 1},
        {true, {}, Modal::IdCancel, 3, 1},
        {true, {0, 2}, Modal::IdNo, 1, 0},  // a selection is removed without asking
    };
    for (const auto& c : cases) {
        view.model()->clear();
        answerer.messages.clear();
        addRows(3);
        view.list()->clearSelection();
        for (int r : c.selected) view.selectRows(r, r);
        set([&](AppSettings& s) { s.m_bConfirmClearAll = c.confirm; });
        // An answer is queued only where a question is expected, so none is left over to answer a
        // question in a later case.
        if (c.questions) answerer.answerMessages({c.answer});

        view.OnEditClear();
        EXPECT_EQ(view.rowCount(), c.rowsLeft) << c.confirm << " " << c.answer;
        ASSERT_EQ(answerer.messages.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(answerer.messages[0].text, Strings::szConfirmClearAll);
            EXPECT_EQ(answerer.messages[0].caption, Strings::szAppTitle);
            EXPECT_EQ(answerer.messages[0].style, Modal::MbYesNoCancel | Modal::MbIconQuestion);
        }
    }
}

TEST_F(IntakeTest, CommentOnASelectedRowOpensEmptyAndOkClearsIt) {
    view.AddRow("http://h/a", "", "old");
    view.AddRow("http://h/b", "", "keep");
    select({0});
    // The starting text can only disappear if the script really ran. An empty string here would
    // also pass if the dialog had never opened.
    QString shownComment = QStringLiteral("not looked at");
    answerer.answerDialog([&](QDialog& dialog) {
        shownComment = dynamic_cast<CCommentDlg&>(dialog).commentField()->text();
        // Builds the usual comment script and runs it at once on this dialog. OK with an empty
        // field is a real edit: it wipes "old" from the selected row, while the row that is not
        // selected keeps "keep".
        return commentWith("")(dialog);
    });

    view.OnComment();
    EXPECT_EQ(shownComment, QString());
    EXPECT_EQ(answerer.dialogTitles, std::vector<QString>({Strings::szCommentCaption}));
    EXPECT_EQ(column(2), QStringList({"", "keep"}));
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(IntakeTest, CommentWithNothingSelectedAlwaysAsks) {
    addRows(2);
    set([](AppSettings& s) {
        s.m_bConfirmClearAll = 0;
        s.m_bConfirmDownloadAll = 0;
        s.m_bConfirmScheduleAll = 0;
    });
    // No is for the first call and Yes for the second. The dialog script is queued before both
    // calls but must still be unused after the No, which the empty list of titles shows. The three
    // confirmations switched off above have no say in this question.
    answerer.answerMessages({Modal::IdNo, Modal::IdYes});
    answerer.answerDialog(commentWith("all"));

    view.OnComment();  // No: nothing changes, no dialog
    EXPECT_EQ(column(2), QStringList({"", ""}));
    EXPECT_TRUE(answerer.dialogTitles.empty());

    view.OnComment();
    EXPECT_EQ(column(2), QStringList({"all", "all"}));
    ASSERT_EQ(answerer.messages.size(), 2u);
    EXPECT_EQ(answerer.messages[1].text, Strings::szConfirmCommentAll);
    EXPECT_EQ(answerer.messages[1].style, Modal::MbYesNoCancel | Modal::MbIconQuestion);
}

// The scheme box applies only to an address without a scheme of its own.
TEST_F(IntakeTest, AddAddressTakesASchemeAsTypedAndPrefixesOnlyWithoutOne) {
    QApplication::clipboard()->clear();
    const struct {
        const char* prefix;
        const char* address;
        const char* url;
    } cases[] = {
        // without a scheme
        {"", "www.example.invalid/file", "www.example.invalid/file"},
        {"https://", "h/a.zip", "https://h/a.zip"},
        {"http://", " 127.0.0.1:18777/hello.txt ", "http://127.0.0.1:18777/hello.txt"},
        {"ftp://", "h/has space.bin", "ftp://h/has%20space.bin"},
        // with one
        {"ftp://", "ftp://h/a", "ftp://h/a"},
        {"http://", "http://127.0.0.1:18777/hello.txt", "http://127.0.0.1:18777/hello.txt"},
        {"https://", "http://h/a", "http://h/a"},
        {"http://", "HTTPS://h/a", "HTTPS://h/a"},
        {"http://", "ftp://h/has space.bin", "ftp://h/has%20space.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        view.model()->clear();
        answerer.answerDialog([&](QDialog& dialog) {
            auto& addUrl = dynamic_cast<CAddUrlDlg&>(dialog);
            // Checked in each round, so it also shows that a new dialog starts from the default
            // prefix and not from the one used in the round before.
            EXPECT_EQ(addUrl.prefixBox()->currentText(), Strings::szDefaultPrefix);
            addUrl.prefixBox()->setEditText(QString::fromUtf8(c.prefix));
            addUrl.addressField()->setText(QString::fromUtf8(c.address));
            addUrl.accept();
            // The dialog's own result decides the answer. If accept had refused the address, the
            // view would be told Cancel and the missing row would fail the check below.
            return addUrl.result() == QDialog::Accepted ? int(Modal::IdOk) : int(Modal::IdCancel);
        });
        view.OnAddUrl();
        EXPECT_EQ(column(0), QStringList({QString::fromUtf8(c.url)}));
    }
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(IntakeTest, AddAddressOffersTheClipboardsAddress) {
    // The clipboard is offered only when it holds exactly one address that has a scheme and passes
    // the check. A hidden direction mark is enough to leave the field empty, so a disguised
    // address is not put in front of the user.
    const struct {
        const char* clipboard;
        const char* offered;
    } cases[] = {
        {"  http://h/offered.zip\n", "http://h/offered.zip"},
        {"ftp://h/pub/a.iso", "ftp://h/pub/a.iso"},
        {"not an address", ""},
        {"h/no-scheme.zip", ""},
        {"http://h/a.zip http://h/b.zip", ""},  // two addresses: none is the one
        {"http://h/in\u202evoice.exe", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        // The dialog is built but never run; the offer is already there after construction. It is
        // also selected as a whole, so typing replaces it.
        CAddUrlDlg dialog(&view);
        EXPECT_EQ(dialog.addressField()->text(), QString::fromUtf8(c.offered));
        EXPECT_EQ(dialog.addressField()->selectedText(), QString::fromUtf8(c.offered));
    }
}

TEST_F(IntakeTest, AddAddressRefusesAnEmptyAddressAndStaysOpen) {
    bool stayedOpen = false;
    answerer.answerDialog([&](QDialog& dialog) {
        // Accept must leave the dialog open when the field is empty. That has to be read inside
        // the script, while the dialog still exists; the Cancel returned afterwards only ends it.
        dialog.accept();
        stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        return int(Modal::IdCancel);
    });
    view.OnAddUrl();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, Strings::szAddressMissing);
    EXPECT_EQ(view.rowCount(), 0);
}

// Drops go through real drag events sent to the view.
class DropTest : public IntakeTest {
protected:
    // Enter and move are both sent, as in a real drag, and must agree. The source offers copy and
    // move, and the view has to choose copy: after a move, many programs delete the original on
    // their side.
    bool dragEnter(const QMimeData& data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &enter);
        QDragMoveEvent move(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        EXPECT_EQ(enter.isAccepted(), move.isAccepted());
        return move.isAccepted() && move.dropAction() == Qt::CopyAction;
    }
    bool drop(const QString& text) {
        QMimeData data;
        data.setText(text);
        // The drag is accepted for any text, even an empty one. Whether the text is an address is
        // decided at the drop, where a message can give the reason.
        EXPECT_TRUE(dragEnter(data));
        QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &dropped);
        // Part of the work on a drop can wait in the event queue, so it is run before the caller
        // looks at rows, sounds or messages.
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }
};

TEST_F(DropTest, TakesTheWholeTextAsOneAddressOrRefusesWithAMessage) {
    set([](AppSettings& s) { s.m_bIntakeSounds = 1; });
    const struct {
        QString text;
        bool taken;
        QString message;
        QString row;  // the row's address when it differs from the text
    } cases[] = {
        {"http://h/pub/disc.iso", true, {}, {}},
        {"", false, Strings::szEmptyDropMessage, {}},
        {" \r\n", false, Strings::szEmptyDropMessage, {}},
        {"no address here", false, Strings::szBadUrl.arg("no address here"), {}},
        // Trimmed like a pasted item: no white space or line break around the row.
        {"  http://h/pub/clip.mkv\r\n", true, {}, "http://h/pub/clip.mkv"},
        {"http://h/a\u0007b",
         false,
         Strings::szControlCharacterRefused.arg("U+0007").arg(11).arg("http://h/a b"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        view.model()->clear();
        answerer.messages.clear();
        sounds.played.clear();
        EXPECT_EQ(drop(c.text), c.taken);
        EXPECT_EQ(column(0),
                  c.taken ? QStringList({c.row.isEmpty() ? c.text : c.row}) : QStringList());
        // A refused drop is told by its message alone; the "rejected" sound of a paste does not
        // play here.
        EXPECT_EQ(sounds.played, c.taken ? QStringList({"added"}) : QStringList());
        ASSERT_EQ(answerer.messages.size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(answerer.messages[0].text, c.message);
        }
    }
}

TEST_F(DropTest, TwoLinesAreNeverCutIntoTwoRows) {
    const QString text = QStringLiteral("http://h/a.zip\nhttp://h/b.zip");
    // Either outcome is allowed, one row with the whole text or no row at all. What must not
    // happen is a drop that adds two rows, as a paste of the same text would.
    if (drop(text)) {
        EXPECT_EQ(column(0), QStringList({text}));
    } else {
        EXPECT_EQ(view.rowCount(), 0);
    }
}

TEST_F(DropTest, SoundStartsBeforeTheCommentQuestion) {
    set([](AppSettings& s) {
        s.m_bIntakeSounds = 1;
        s.m_bAskCommentOnDrop = 1;
    });
    QStringList playedWhenAsked;
    // The list is copied at the moment the dialog opens. Reading it after the drop could not tell
    // whether the sound came before or after the question.
    answerer.answerDialog([&](QDialog& dialog) {
        playedWhenAsked = sounds.played;
        return commentWith("dropped")(dialog);
    });
    EXPECT_TRUE(drop("http://h/media/clip.mkv"));
    EXPECT_EQ(playedWhenAsked, QStringList({"added"}));
    EXPECT_EQ(answerer.dialogTitles,
              std::vector<QString>(
                  {Strings::szCommentCaption + Strings::szCommentCaptionSeparator + "clip.mkv"}));
    EXPECT_EQ(column(2), QStringList({"dropped"}));
}

TEST_F(DropTest, DataWithoutTextIsNotOffered) {
    QMimeData data;
    data.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    EXPECT_FALSE(dragEnter(data));
    // The drop is sent although the drag was refused, to show that the view does not rely on the
    // drag step alone and still adds no row and gives no message.
    QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &dropped);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dropped.isAccepted());
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_TRUE(answerer.messages.empty());
}

namespace {

// Opens the context menu with a right click in the list and returns its actions' enabled state.
std::map<QString, bool> menuOnRightClick(CQueueView& view) {
    std::map<QString, bool> enabled;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) enabled[action->text()] = action->isEnabled();
        menu->close();
    });
    QWidget* viewport = view.list()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &click);
    return enabled;
}

}  // namespace

TEST_F(IntakeTest, ContextMenuGreysRowCommandsOnAnEmptyList) {
    QApplication::clipboard()->clear();
    QueueActions& actions = *view.actions();
    auto text = [&](QueueActions::Command c) { return actions.action(c)->text(); };

    std::map<QString, bool> enabled = menuOnRightClick(view);
    // Has to stop the test here, because at() throws for a text that is missing from the map.
    ASSERT_FALSE(enabled.empty());
    // With no rows and an empty clipboard there is nothing to save, clear, copy or paste. Adding
    // an address, opening a queue and closing need neither, so they stay usable.
    for (auto c : {QueueActions::SaveQueue, QueueActions::Clear, QueueActions::Download,
                   QueueActions::Comment, QueueActions::Schedule, QueueActions::Copy,
                   QueueActions::Cut, QueueActions::Paste})
        EXPECT_FALSE(enabled.at(text(c))) << text(c).toStdString();
    for (auto c : {QueueActions::AddUrl, QueueActions::OpenQueue, QueueActions::Close})
        EXPECT_TRUE(enabled.at(text(c))) << text(c).toStdString();

    addRows(2);
    select({1});
    QApplication::clipboard()->setText("http://h/x");
    enabled = menuOnRightClick(view);
    for (auto c : {QueueActions::Clear, QueueActions::Comment, QueueActions::Copy,
                   QueueActions::Cut, QueueActions::Paste})
        EXPECT_TRUE(enabled.at(text(c))) << text(c).toStdString();
}

TEST_F(IntakeTest, ShortcutsReachTheHandlers) {
    // Shortcuts are delivered only in an active window, so this test builds its own main window
    // with a second view and waits until it is active. The window owns that view and deletes it.
    QMainWindow window;
    CQueueView* framed = new CQueueView(settings, &window);
    window.setCentralWidget(framed);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    framed->AddRow("http://h/1", "", "");
    framed->AddRow("http://h/2", "", "");
    QueueList* list = framed->list();
    list->setFocus();

    // The keys build on each other: Ctrl+A selects both rows, Ctrl+C copies them, Delete empties
    // the list, and Ctrl+V brings both back from the clipboard. The list needs the focus before
    // the first key.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 2);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("http://h/1\nhttp://h/2\n"));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(framed->rowCount(), 0);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(framed->rowCount(), 2);

    framed->OnCloseMain();
    EXPECT_TRUE(window.isVisible());  // the close is queued behind the command
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

// The one check of every entry point: what it trims, what it refuses and why.
TEST(IntakeCheck, TrimsAndRefusesControlCharactersAndOverlongTexts) {
    const QString longText(IntakeCheck::kMaxBytes + 1, u'a');
    const QString atLimit = QStringLiteral("http://h/") + QString(IntakeCheck::kMaxBytes - 9, u'a');
    // Three bytes of UTF-8 each: within the limit in characters, beyond it in bytes.
    const QString wideComment(IntakeCheck::kMaxBytes / 3 + 1, QChar(0x20AC));
    // A line break is allowed in a comment but not within an address, where it is only trimmed off
    // the ends. The refusals reach from U+0000 to the line separator U+2028. The no-break space
    // U+00A0 is no control character; it is encoded as the two UTF-8 bytes %C2%A0.
    const struct {
        QString url;
        QString comment;
        QString trimmed;
        QString refusalStart;  // empty: taken
    } cases[] = {
        {"\t http://h/a.zip \r\n", {}, "http://h/a.zip", {}},
        {"http://h/a b", {}, "http://h/a%20b", {}},
        {"http://h/a", "a comment\nwith a break", "http://h/a", {}},
        {atLimit, {}, atLimit, {}},
        {QStringLiteral("http://h/a") + QChar(0) + "b",
         {},
         {},
         "This address holds the control character U+0000 at position 11"},
        {"http://h/a\u0085b", {}, {}, "This address holds the control character U+0085"},
        {"http://h/a\u2028b", {}, {}, "This address holds the control character U+2028"},
        {"http://h/a\u007Fb", {}, {}, "This address holds the control character U+007F"},
        {"http://h/a\u001Fb", {}, {}, "This address holds the control character U+001F"},
        {"http://h/~a\u00A0b", {}, "http://h/~a%C2%A0b", {}},
        {"http://h/" + longText, {}, {}, "This address is 65546 bytes long"},
        {"http://h/a", longText, {}, "This comment is 65537 bytes long"},
        {"http://h/a", wideComment, {}, "This comment is 65538 bytes long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.left(40).toStdString());
        // The check changes its first argument to the trimmed and encoded form, so it gets a copy,
        // and that copy is compared when the address is taken.
        QString url = c.url;
        const QString refusal = IntakeCheck::refusal(url, c.comment);
        if (c.refusalStart.isEmpty()) {
            EXPECT_TRUE(refusal.isEmpty()) << qPrintable(refusal);
            EXPECT_EQ(url, c.trimmed);
        } else {
            EXPECT_TRUE(refusal.startsWith(c.refusalStart)) << qPrintable(refusal.left(200));
        }
    }
    QString notAnAddress = QStringLiteral(" just words ");
    // The hand-over check goes one step further than the plain one: it also refuses a text that
    // does not parse as an address, and quotes it already trimmed.
    EXPECT_EQ(IntakeCheck::handOverRefusal(notAnAddress, {}), Strings::szBadUrl.arg("just words"));
}

// The session bus and `ferry --add` hand addresses over through one door.
TEST_F(IntakeTest, HandedOverAddressesAreTrimmedAndRefusedWithTheReason) {
    // The returned list holds one reason for each refused address, so an empty list means that
    // everything was taken.
    EXPECT_TRUE(
        UrlHandOver::addAll(view, {QStringLiteral(" http://h/bus.iso\n")}, QStringLiteral("c"))
            .isEmpty());
    EXPECT_EQ(column(0), QStringList({"http://h/bus.iso"}));
    QStringList refused = UrlHandOver::addAll(view, {QStringLiteral("http://h/\x1b[2J")}, {});
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(
        refused[0].startsWith(QStringLiteral("This address holds the control character U+001B")))
        << qPrintable(refused[0]);
    // The comment is shared by the whole call, and at 70000 bytes it is over the limit, so even a
    // good address is refused and the row count stays at 1.
    refused = UrlHandOver::addAll(view, {QStringLiteral("http://h/c")}, QString(70000, u'c'));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith(QStringLiteral("This comment is 70000 bytes long")))
        << qPrintable(refused[0]);
    EXPECT_EQ(view.rowCount(), 1);
}

TEST_F(IntakeTest, HandedOverAddressesArriveInOrderInOneInsertion) {
    set([](AppSettings& s) { s.m_bIntakeSounds = 1; });
    addRows(2);
    int insertions = 0;
    // Connected after the first two rows are in, so only insertions made by the hand-over are
    // counted.
    QObject::connect(view.model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    const QStringList refused =
        UrlHandOver::addAll(view,
                            {"http://h/3", "nothing", "ftp://h/4",
                             "http://h/" + QString(64 * 1024, u'x'), "http://h/5"},
                            "from a script");
    // "nothing" does not parse, and the long address has 9 + 65536 bytes, over the limit. The
    // other three keep their order behind the two old rows and arrive with a single signal from
    // the model. The call plays "added" although two were refused; refusals go back to the caller
    // as text.
    EXPECT_EQ(refused.size(), 2);
    EXPECT_EQ(insertions, 1);
    EXPECT_EQ(column(0), QStringList({"http://h/0.zip", "http://h/1.zip", "http://h/3", "ftp://h/4",
                                      "http://h/5"}));
    EXPECT_EQ(column(2), QStringList({"", "", "from a script", "from a script", "from a script"}));
    EXPECT_EQ(sounds.played, QStringList({"added"}));

    sounds.played.clear();
    // When nothing is taken, the model must not announce an insertion, and no sound may play.
    EXPECT_EQ(UrlHandOver::addAll(view, {"bad"}, QString()).size(), 1);
    EXPECT_EQ(insertions, 1);
    EXPECT_TRUE(sounds.played.isEmpty());
}

namespace {

// The invisible marks that turn the direction of text.
const char16_t kDirectionMarks[] = {0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D,
                                    0x202E, 0x2066, 0x2067, 0x2068, 0x2069};

}  // namespace

TEST(IntakeCheck, EncodesSpacesOfThePathAndRefusesSpacesInTheHostAndDirectionMarks) {
    const struct {
        QString given;
        QString taken;  // empty: refused
    } cases[] = {
        {"http://h/has space.bin", "http://h/has%20space.bin"},
        {" http://h/a b/c d?q=e f#g h ", "http://h/a%20b/c%20d?q=e%20f#g%20h"},
        {"http://h/no\u00a0break", "http://h/no%C2%A0break"},
        {"http://h/\u3000wide", "http://h/%E3%80%80wide"},
        {"http://h/%20already", "http://h/%20already"},
        {"h/without scheme", "h/without scheme"},  // no address yet: judged by the parse
        {"http://h st/a", {}},
        {"http://user name@h/a", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        QString url = c.given;
        const QString reason = IntakeCheck::refusal(url, QString());
        if (c.taken.isEmpty()) {
            // Compares only the fixed words of the message, up to its first placeholder, and so
            // does not depend on the position and address filled in after it.
            EXPECT_TRUE(
                reason.startsWith(Strings::szSpaceBeforePathRefused.text().section(u'%', 0, 0)))
                << reason.toStdString();
        } else {
            EXPECT_EQ(reason, QString());
            EXPECT_EQ(url, c.taken);
        }
    }
    for (char16_t mark : kDirectionMarks) {
        QString url = QStringLiteral("http://h/invoice_") + QChar(mark) + QStringLiteral("fdp.exe");
        const QString code = QStringLiteral("U+%1").arg(int(mark), 4, 16).toUpper();
        EXPECT_EQ(IntakeCheck::refusal(url, QString()),
                  Strings::szDirectionMarkRefused.arg(code).arg(18).arg("http://h/invoice_[" +
                                                                        code + "]fdp.exe"));
        EXPECT_EQ(IntakeCheck::visibleMarks(QStringLiteral("a") + QChar(mark) + "b"),
                  "a[" + code + "]b");
    }
    // Letters beyond ASCII are ordinary text and must come through unchanged; only the marks are
    // replaced.
    EXPECT_EQ(IntakeCheck::visibleMarks(QStringLiteral("plain \u00e9")),
              QStringLiteral("plain \u00e9"));
}

// Every way in shares the check: a space in the path is encoded, one in the host refused, and
// every direction mark refused in addresses and shown in comments.
TEST_F(IntakeTest, SpacesAndDirectionMarksAreTreatedAlikeAtEveryEntryPoint) {
    // Each queue file gets a new number in this directory, so no case can load the file of another
    // one.
    QTemporaryDir dir;
    int fileNumber = 0;
    // Each entry point adds the address with the comment and answers whether a row came.
    const std::vector<std::pair<const char*, std::function<void(const QString&, const QString&)>>>
        entries = {
            {"drop",
             [&](const QString& url, const QString&) {
                 QMimeData data;
                 data.setText(url);
                 QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                                       Qt::NoModifier);
                 QApplication::sendEvent(&view, &enter);
                 QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton,
                                    Qt::NoModifier);
                 QApplication::sendEvent(&view, &dropped);
                 QCoreApplication::processEvents();
             }},
            {"dialog",
             [&](const QString& url, const QString&) {
                 answerer.answerDialog([&](QDialog& dialog) {
                     auto& addUrl = dynamic_cast<CAddUrlDlg&>(dialog);
                     addUrl.addressField()->setText(url);
                     addUrl.accept();
                     return addUrl.result() == QDialog::Accepted ? int(Modal::IdOk)
                                                                 : int(Modal::IdCancel);
                 });
                 view.OnAddUrl();
             }},
            {"bus and --add",
             [&](const QString& url, const QString& comment) {
                 // This entry point returns its reasons and shows no message itself. They are put
                 // among the recorded messages so that the loop below can judge the four ways in
                 // by the same rule.
                 for (const QString& reason : UrlHandOver::addAll(view, {url}, comment))
                     answerer.messages.push_back({reason, {}, 0});
             }},
            {"queue file",
             [&](const QString& url, const QString& comment) {
                 const QString path = dir.filePath(QStringLiteral("%1.fq").arg(++fileNumber));
                 QFile file(path);
                 ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                 QueueFileWriter::write(file, {{url, comment, 0}});
                 // Closed before loading, so that buffered bytes are on disk when the queue file
                 // is opened again by its path.
                 file.close();
                 QueueFile(view).load(path);
             }},
        };
    std::vector<std::pair<QString, QString>> cases = {
        {"http://h/has space.bin", "http://h/has%20space.bin"},
        {"http://h st/a.bin", {}},
    };
    for (char16_t mark : kDirectionMarks)
        cases.push_back({QStringLiteral("http://h/invoice_") + QChar(mark) + "fdp.exe", {}});
    // Runs each address through each way in. A taken address must give exactly one row in its
    // encoded form and no message; a refused one must give no row and at least one message. The
    // trace names the pair that failed.
    for (const auto& [name, add] : entries) {
        for (const auto& [given, taken] : cases) {
            SCOPED_TRACE(testing::Message() << name << ": " << given.toStdString());
            view.model()->clear();
            answerer.messages.clear();
            add(given, QString());
            QCoreApplication::processEvents();
            EXPECT_EQ(column(0), taken.isEmpty() ? QStringList() : QStringList({taken}));
            // A refusal is told with its reason.
            EXPECT_EQ(answerer.messages.empty(), !taken.isEmpty());
        }
        // These two ignore the comment they are given, since neither a drop nor the address dialog
        // has one to pass on.
        if (std::string(name) == "drop" || std::string(name) == "dialog") continue;
        for (char16_t mark : kDirectionMarks) {
            view.model()->clear();
            // A mark in a comment is no reason to refuse the row. It is stored in visible form, so
            // "note_", U+202E and "txt" become "note_[U+202E]txt".
            add(QStringLiteral("http://h/a"), QStringLiteral("note_") + QChar(mark) + "txt");
            const QString code = QStringLiteral("U+%1").arg(int(mark), 4, 16).toUpper();
            EXPECT_EQ(column(2), QStringList({"note_[" + code + "]txt"})) << name;
        }
    }
}
