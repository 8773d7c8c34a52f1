#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "app/AppSettingsStore.h"
#include "gui/frame/AboutAnimation.h"
#include "gui/frame/CAboutDlg.h"
#include "gui/platform/Sounds.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "platform/AutoResetEvent.h"
#include "res/AppStrings.h"
#include "res/FrameStrings.h"
#include "res/QueueStrings.h"
#include "tests/support/AnimationPacers.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/WaitUntil.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// Stands in for the picture, the pauses and the sounds at once and records what the animation
// does, in order: "frame 3", "pause 100", "sound about-a". Sets the stop event at a given pause.
struct Journal : AboutAnimation::Surface, AboutAnimation::Pacer, Sounds::Player {
    // A positive count stops the run in that pause: with 16, the sixteenth call of pause() sets
    // the event. A start of -1 only moves further from zero, so the journal then never sets it.
    Journal(AutoResetEvent& stop, int pausesBeforeStop) : stop(stop), left(pausesBeforeStop) {
        AboutAnimation::setPacer(this);
        Sounds::setPlayer(this);
    }
    // Takes both pointers back, so that no later animation calls a journal that is gone.
    ~Journal() override {
        AboutAnimation::setPacer(nullptr);
        Sounds::setPlayer(nullptr);
    }
    void showFrame(int frame, const QImage& image) override {
        entries << QStringLiteral("frame %1").arg(frame);
        images << image;
    }
    // Returns at once, so a loop with seconds of pauses takes no real time. The stop is set from
    // inside the pause, which lets the test fix the exact point where the run ends.
    void pause(milliseconds length) override {
        entries << QStringLiteral("pause %1").arg(length.count());
        if (--left == 0) stop.set();
    }
    // Marks a waiting sound with ":wait", so an expected "sound about-a" also demands that the
    // animation does not wait for it.
    void play(const QString& name, Sounds::Mode mode) override {
        entries << QStringLiteral("sound ") + name + (mode == Sounds::Mode::Wait ? ":wait" : "");
    }
    // Belongs to the test, which declares it before the journal so that it is destroyed after it.
    AutoResetEvent& stop;
    int left;
    QStringList entries;
    QList<QImage> images;
};

// Keeps the animation thread's sounds off the sound device.
class SilentPlayer : public Sounds::Player {
public:
    SilentPlayer() { Sounds::setPlayer(this); }
    ~SilentPlayer() override { Sounds::setPlayer(nullptr); }
    void play(const QString&, Sounds::Mode) override {}
};

}  // namespace

// run() works on this thread and returns only when it sees the stop, so the journal is complete
// when it is read.
TEST(AboutAnimation, ShowsSixteenFramesWithTheirPausesAndSounds) {
    AutoResetEvent stop;
    Journal journal(stop, 16);  // one loop has fifteen pauses: stop in the first of the next
    AboutAnimation(stop, journal).run();

    // Frame 3 has a sound but no pause of its own. The pauses of one loop are thus three for
    // frames 0 to 2, eleven for frames 4 to 14 and one for frame 15: fifteen.
    QStringList expected{"frame 0", "pause 1000", "frame 1", "sound about-a", "pause 1000",
                         "frame 2", "pause 1000", "frame 3", "sound about-b"};
    for (int f = 4; f <= 14; ++f) expected << QStringLiteral("frame %1").arg(f) << "pause 100";
    expected << "frame 15"
             << "pause 1000"
             << "frame 0"
             << "pause 1000";
    EXPECT_EQ(journal.entries, expected);
    EXPECT_FALSE(stop.tryWait()) << "the thread's successful test clears the event";

    // Frames 0 to 8 are pictures 174 to 182, then 181 and 182 take turns, and 183 ends the loop.
    const int pictures[16] = {174, 175, 176, 177, 178, 179, 180, 181,
                              182, 181, 182, 181, 182, 181, 182, 183};
    // Seventeen images are expected, the last from frame 0 of the second loop. The assertion ends
    // the test before the loop below could index past a shorter list.
    ASSERT_GE(journal.images.size(), 16);
    for (int f = 0; f < 16; ++f) {
        EXPECT_EQ(journal.images[f].size(), AboutAnimation::kPictureSize) << "frame " << f;
        EXPECT_EQ(journal.images[f], AboutAnimation::picture(pictures[f])) << "frame " << f;
    }
    // Without this the comparison above would also pass if picture() gave the same image for every
    // number. Ten pictures make 45 pairs.
    for (int a = 174; a <= 183; ++a)
        for (int b = a + 1; b <= 183; ++b)
            EXPECT_NE(AboutAnimation::picture(a), AboutAnimation::picture(b)) << a << " and " << b;
}

// The event is tested before the first frame, and that test uses it up, so it is no longer set
// afterwards.
TEST(AboutAnimation, AStopSetBeforeTheStartShowsNothing) {
    AutoResetEvent stop;
    Journal journal(stop, -1);
    stop.set();
    AboutAnimation(stop, journal).run();
    EXPECT_TRUE(journal.entries.isEmpty());
    EXPECT_FALSE(stop.tryWait());
}

// Members are built in this order and destroyed in reverse: the silent player is in place before
// the view exists and leaves after it, and the settings outlive the view that was built from them.
class AboutBoxTest : public ::testing::Test {
protected:
    AboutBoxTest() : view(settings) { view.resize(600, 300); }

    // Item by its child indexes from the root item.
    QTreeWidgetItem* item(CAboutDlg& box, std::initializer_list<int> path) {
        // An empty path gives the root; {2, 0, 1} gives the second child of the first sub-topic of
        // the third topic. child() returns null for an index out of range, so a path must fit the
        // tree.
        QTreeWidgetItem* at = box.tree()->topLevelItem(0);
        for (int index : path) at = at->child(index);
        return at;
    }
    // Emits the activation signal itself, so the box need not be shown or have the focus.
    void pick(CAboutDlg& box, QTreeWidgetItem* at) {
        box.tree()->setCurrentItem(at);
        emit box.tree()->itemActivated(at, 0);
    }

    SilentPlayer silence;
    AppSettingsStore settings;
    CQueueView view;
};

TEST_F(AboutBoxTest, TreeHasItsTopicsImagesAndLinks) {
    CAboutDlg box(&view);
    QTreeWidget* tree = box.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // Icons have no equality operator, so they are told apart by cache key. An icon from outside
    // the table gives -1, which matches no expected index.
    const auto image = [&](QTreeWidgetItem* at) {
        for (int i = 0; i < CAboutDlg::kTopicImageCount; ++i)
            if (at->icon(0).cacheKey() == box.topicImages()[i].cacheKey()) return i;
        return -1;
    };
    const auto bold = [](QTreeWidgetItem* at) { return at->font(0).bold(); };
    // An item without link data yields an invalid variant, which toInt() turns into 0; 0 therefore
    // means "no link".
    const auto data = [](QTreeWidgetItem* at) { return at->data(0, CAboutDlg::LinkRole).toInt(); };

    EXPECT_EQ(root->text(0), Strings::szAppTitle);
    EXPECT_TRUE(bold(root));
    EXPECT_EQ(image(root), 0);
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 3);

    // Topics 1 and 2: expanded, their leaves with the images of the table.
    const struct {
        int topic, image;
        std::vector<int> leafImages;
    } topics[] = {{0, 1, {1, 2, 2, 3}}, {1, 4, {4, 4, 4, 4, 4}}};
    for (const auto& t : topics) {
        QTreeWidgetItem* topic = root->child(t.topic);
        EXPECT_EQ(image(topic), t.image);
        EXPECT_TRUE(topic->isExpanded());
        ASSERT_EQ(topic->childCount(), int(t.leafImages.size()));
        for (int l = 0; l < topic->childCount(); ++l) {
            EXPECT_EQ(image(topic->child(l)), t.leafImages[l])
                << "topic " << t.topic << " leaf " << l;
            EXPECT_EQ(data(topic->child(l)), 0);
            EXPECT_FALSE(bold(topic->child(l)));
        }
    }

    // Topic 3: five collapsed sub-topics, each ending in a bold link with data 1 to 5.
    QTreeWidgetItem* topic3 = root->child(2);
    EXPECT_EQ(image(topic3), 5);
    EXPECT_TRUE(topic3->isExpanded());
    // Plain leaves in each sub-topic. The link follows them, so it sits at index leaves[s] and the
    // child count is one more: the first sub-topic has one leaf, its link at index 1 and two
    // children.
    const int leaves[5] = {1, 4, 3, 2, 4};
    ASSERT_EQ(topic3->childCount(), 5);
    for (int s = 0; s < 5; ++s) {
        QTreeWidgetItem* sub = topic3->child(s);
        EXPECT_FALSE(sub->isExpanded()) << "sub-topic " << s;
        EXPECT_EQ(image(sub), 6 + s);
        EXPECT_EQ(data(sub), 0);
        ASSERT_EQ(sub->childCount(), leaves[s] + 1);
        for (int l = 0; l < sub->childCount(); ++l) EXPECT_EQ(image(sub->child(l)), 6 + s);
        QTreeWidgetItem* link = sub->child(leaves[s]);
        EXPECT_EQ(link->text(0), Strings::szTopicLinkItem);
        EXPECT_TRUE(bold(link));
        EXPECT_EQ(data(link), s + 1);
    }

    // Thirty texts of their own; only the last leaf of sub-topic 5 repeats one of sub-topic 4.
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (*it != root && (*it)->text(0) != Strings::szTopicLinkItem) texts << (*it)->text(0);
    // 3 topics, 9 leaves under the first two, 5 sub-topics and the 14 leaves counted in the array
    // above make 31.
    EXPECT_EQ(texts.size(), 31);
    EXPECT_EQ(topic3->child(4)->child(3)->text(0), topic3->child(3)->child(1)->text(0));
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 30);
}

TEST_F(AboutBoxTest, LinksAddTheirAddressesAndOtherItemsNothing) {
    CAboutDlg box(&view);
    pick(box, item(box, {0, 1}));  // a leaf
    pick(box, item(box, {2, 2}));  // a sub-topic
    pick(box, box.tree()->topLevelItem(0));
    EXPECT_EQ(view.rowCount(), 0);

    // Takes the link's number from 1 to 5 and finds it as the last child of that sub-topic,
    // whatever the number of leaves before it.
    const auto link = [&](int n) {
        return item(box, {2, n - 1, item(box, {2, n - 1})->childCount() - 1});
    };
    // The mixed order shows that rows follow the picks and not the tree; picking link 1 twice
    // shows that a repeated address gets a second row.
    for (int n : {5, 1, 2, 3, 4, 1}) pick(box, link(n));
    const QString expected[] = {Strings::szTopicLinkUrl5, Strings::szTopicLinkUrl1,
                                Strings::szTopicLinkUrl2, Strings::szTopicLinkUrl3,
                                Strings::szTopicLinkUrl4, Strings::szTopicLinkUrl1};
    ASSERT_EQ(view.rowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        const QueueRow& row = view.model()->row(r);
        EXPECT_EQ(row.url, expected[r]);
        EXPECT_EQ(row.info, Strings::szPendingInfo);
        EXPECT_EQ(row.comment, QString());
        EXPECT_LE(expected[r].size(), 43);
    }
}

TEST_F(AboutBoxTest, EnterOnALinkAddsItsAddressAndKeepsTheBoxOpen) {
    NoPause fast;
    CAboutDlg box(&view);
    box.show();
    box.tree()->expandAll();
    box.tree()->setFocus();
    box.tree()->setCurrentItem(item(box, {2, 0, item(box, {2, 0})->childCount() - 1}));
    // A real key press, unlike pick(), so it also tests that the tree keeps the key from reaching
    // the dialog's OK button.
    QTest::keyClick(box.tree(), Qt::Key_Return);
    EXPECT_EQ(view.rowCount(), 1);
    EXPECT_TRUE(box.isVisible());
    // Enter elsewhere still presses OK.
    box.tree()->setCurrentItem(box.tree()->topLevelItem(0));
    QTest::keyClick(box.tree(), Qt::Key_Return);
    EXPECT_EQ(view.rowCount(), 1);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
    // The thread may still be running after the box closes; it has to end before the pacer is
    // destroyed.
    CAboutDlg::waitForLastAnimation();
}

// The stop event is shared by all openings. The second round shows that the first left no stop
// behind, which would end the new thread before frame 0.
TEST_F(AboutBoxTest, ClosingDuringAPauseEndsTheThreadAtTheEndOfThatPause) {
    for (int opening = 0; opening < 2; ++opening) {
        GatedPacer pacer;
        auto box = std::make_unique<CAboutDlg>(&view);
        box->show();
        // One recorded pause means the thread has reached frame 0's pause and is held there.
        // Waiting runs the event loop, so the window can take the frame meanwhile.
        ASSERT_TRUE(waitUntil([&] { return pacer.pauses().size() == 1; })) << "opening " << opening;
        EXPECT_EQ(box->shownFrame(), 0) << "every opening starts at frame 0";
        // Both sides are brought to one pixel format, since a trip through a pixmap may change it
        // and images of different formats do not compare equal.
        EXPECT_EQ(box->picture()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  AboutAnimation::picture(174).convertToFormat(QImage::Format_ARGB32));

        box->reject();  // the thread is in frame 0's pause of 1000 ms
        pacer.open();   // ... which now ends
        CAboutDlg::waitForLastAnimation();
        // Delivers anything still queued for the window, so a late frame would show up in the
        // check of shownFrame().
        QCoreApplication::processEvents();
        EXPECT_EQ(pacer.pauses(), std::vector<milliseconds>{1000ms});
        EXPECT_EQ(box->shownFrame(), 0) << "no frame after the box closed";
        box.reset();
        EXPECT_FALSE(CAboutDlg::stopEvent().tryWait()) << "the thread cleared the event";
    }
}

TEST_F(AboutBoxTest, ClosingWhileAFrameWaitsForTheWindowDoesNotHang) {
    NoPause fast;
    // Closes at a different point each time: the wait is for frame 0, 1, 2, 3 or 4 at least, and
    // twenty rounds use each limit four times.
    for (int round = 0; round < 20; ++round) {
        auto box = std::make_unique<CAboutDlg>(&view);
        box->show();
        ASSERT_TRUE(waitUntil([&] { return box->shownFrame() >= round % 5; }));
        box.reset();  // frames may be on their way to the window
        CAboutDlg::waitForLastAnimation();
    }
    // Frames queued for a box that is already destroyed must come to nothing here.
    QCoreApplication::processEvents();
}

TEST_F(AboutBoxTest, TheAboutCommandRunsTheBox) {
    NoPause fast;
    ScriptedAnswerer answerer;
    // Stays -1 if the dialog never appears, which no real row count can equal.
    int rowsAdded = -1;
    // Runs while the box is open. The cast to a reference throws if the command opened some other
    // dialog, and the rows are counted before accept(), so the link must act at once and not on
    // closing.
    answerer.answerDialog([&](QDialog& dialog) {
        auto& box = dynamic_cast<CAboutDlg&>(dialog);
        EXPECT_TRUE(box.isAnimating());
        QTreeWidgetItem* link = box.tree()->topLevelItem(0)->child(2)->child(0)->child(1);
        box.tree()->setCurrentItem(link);
        emit box.tree()->itemActivated(link, 0);
        rowsAdded = view.rowCount();
        dialog.accept();
        return Modal::IdOk;
    });
    view.actions()->action(QueueActions::About)->trigger();
    CAboutDlg::waitForLastAnimation();
    ASSERT_EQ(answerer.dialogTitles.size(), 1u);
    EXPECT_EQ(answerer.dialogTitles[0], Strings::szAboutCaption);
    EXPECT_EQ(rowsAdded, 1);
    EXPECT_EQ(view.model()->text(0, 0), Strings::szTopicLinkUrl1);
}
