#include "gui/frame/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <atomic>

#include "gui/frame/AboutAnimation.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/TypeIcons.h"
#include "platform/AutoResetEvent.h"
#include "platform/UiHandOff.h"
#include "res/AppStrings.h"
#include "res/FrameStrings.h"

namespace {

const QString* const kLinkUrls[] = {&Strings::szTopicLinkUrl1, &Strings::szTopicLinkUrl2,
                                    &Strings::szTopicLinkUrl3, &Strings::szTopicLinkUrl4,
                                    &Strings::szTopicLinkUrl5};

QIcon bundled(const QString& name) { return QIcon(QStringLiteral(":/icons/%1.png").arg(name)); }

void makeBold(QTreeWidgetItem* item) {
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
}

}  // namespace

// Hands each frame to the user-interface thread and lets the animation thread wait until it is
// on screen, unless the box is closing: then neither side waits for the other, and no frame
// handed over before the close reaches the picture any more.
class AboutFrameGate : public AboutAnimation::Surface {
public:
    explicit AboutFrameGate(QLabel* picture) : m_picture(picture), m_handOff(picture) {}

    void showFrame(int frame, const QImage& image) override {
        m_handOff.ask(
            [this, frame, image] {
                m_picture->setPixmap(QPixmap::fromImage(image));
                m_shown = frame;
                return 0;
            },
            0);
    }

    // Called on the user-interface thread when the box closes.
    void close() { m_handOff.abandon(); }

    int shownFrame() const { return m_shown; }

    bool isClosing() const { return m_handOff.abandoned(); }

private:
    QLabel* const m_picture;
    UiHandOff m_handOff;
    std::atomic<int> m_shown{-1};
};

namespace {

// The thread of the most recent About box. It ends within one pause after its box closed;
// the next box waits for that, so the old thread has cleared the stop event before the new one
// tests it. The program's end waits for it too.
struct LastAnimation {
    std::thread thread;
    std::weak_ptr<AboutFrameGate> gate;
    ~LastAnimation() {
        if (thread.joinable()) thread.join();
    }
};

LastAnimation& lastAnimation() {
    // The event is made first so that it outlives the thread that tests it.
    static AutoResetEvent& event = CAboutDlg::stopEvent();
    static LastAnimation last;
    Q_UNUSED(event);
    return last;
}

}  // namespace

CAboutDlg::CAboutDlg(CQueueView* view, QWidget* parent)
    : QDialog(parent),
      m_pView(view),
      m_imlTopics{bundled("app/ferry-16"),         bundled("topic/topic-170-16"),
                  bundled("topic/topic-171-16"),   TypeIcons::icon(0),
                  bundled("topic/topic-172-16"),   bundled("topic/topic-200-16"),
                  bundled("topic/topic-32541-16"), bundled("topic/topic-32542-16"),
                  bundled("topic/topic-32543-16"), bundled("topic/topic-32544-16"),
                  bundled("topic/topic-32545-16")},
      m_picture(new QLabel(this)),
      m_tree(new QTreeWidget(this)) {
    setWindowTitle(Strings::szAboutCaption);
    setObjectName(QStringLiteral("aboutBox"));
    buildLayout();
    buildTree();
}

CAboutDlg::~CAboutDlg() { stopAnimation(); }

// The picture with the version and a hint beside the topic tree, OK below.
void CAboutDlg::buildLayout() {
    m_picture->setObjectName(QStringLiteral("aboutPicture"));
    m_picture->setFixedSize(AboutAnimation::kPictureSize);
    m_picture->setFrameShape(QFrame::StyledPanel);
    auto* version = new QLabel(Strings::szAboutVersion.arg(QStringLiteral(FERRY_VERSION)), this);
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    auto* blurb =
        new QLabel(Strings::szAboutBlurb + QStringLiteral("\n\n") + Strings::szAboutHint, this);
    blurb->setWordWrap(true);
    blurb->setFixedWidth(m_picture->width());
    auto* side = new QVBoxLayout;
    side->addWidget(m_picture);
    side->addWidget(version);
    side->addWidget(blurb);
    side->addStretch();

    m_tree->setObjectName(QStringLiteral("topicTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setMinimumSize(640, 360);
    // Long help texts scroll sideways instead of being cut short.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] { OnTopicPicked(); });
    m_tree->installEventFilter(this);

    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(m_tree, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
}

AutoResetEvent& CAboutDlg::stopEvent() {
    static AutoResetEvent g_evtAboutStop;
    return g_evtAboutStop;
}

QTreeWidgetItem* CAboutDlg::addTopic(QTreeWidgetItem* parent, const QString& text, int image) {
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setIcon(0, m_imlTopics[image]);
    item->setData(0, LinkRole, 0);
    item->setToolTip(0, text);
    return item;
}

void CAboutDlg::addLink(QTreeWidgetItem* parent, int link, int image) {
    QTreeWidgetItem* item = addTopic(parent, Strings::szTopicLinkItem, image);
    item->setData(0, LinkRole, link);
    item->setToolTip(0, *kLinkUrls[link - 1]);
    item->setForeground(0, palette().link());
    makeBold(item);
}

void CAboutDlg::buildTree() {
    using namespace Strings;
    auto* root = new QTreeWidgetItem(m_tree, QStringList{szAppTitle});
    root->setIcon(0, m_imlTopics[0]);
    root->setData(0, LinkRole, 0);
    makeBold(root);

    QTreeWidgetItem* topic = addTopic(root, szTopicText01, 1);
    addTopic(topic, szTopicText02, 1);
    addTopic(topic, szTopicText03, 2);
    addTopic(topic, szTopicText04, 2);
    addTopic(topic, szTopicText05, 3);
    topic->setExpanded(true);

    topic = addTopic(root, szTopicText06, 4);
    for (const TrText* text :
         {&szTopicText07, &szTopicText08, &szTopicText09, &szTopicText10, &szTopicText11})
        addTopic(topic, *text, 4);
    topic->setExpanded(true);

    topic = addTopic(root, szTopicText12, 5);
    const struct {
        const TrText* title;
        std::initializer_list<const TrText*> leaves;
    } subTopics[] = {
        {&szTopicText13, {&szTopicText14}},
        {&szTopicText15, {&szTopicText16, &szTopicText17, &szTopicText18, &szTopicText19}},
        {&szTopicText20, {&szTopicText21, &szTopicText22, &szTopicText23}},
        {&szTopicText24, {&szTopicText25, &szTopicText26}},
        {&szTopicText27, {&szTopicText28, &szTopicText29, &szTopicText30, &szTopicText26}},
    };
    int image = 6;
    int link = 1;
    for (const auto& sub : subTopics) {
        QTreeWidgetItem* item = addTopic(topic, *sub.title, image);
        for (const TrText* leaf : sub.leaves) addTopic(item, *leaf, image);
        addLink(item, link++, image);
        ++image;
    }
    root->setExpanded(true);
    topic->setExpanded(true);
    m_tree->scrollToItem(root);
}

void CAboutDlg::OnTopicPicked() {
    const QTreeWidgetItem* item = m_tree->currentItem();
    const int link = item ? item->data(0, LinkRole).toInt() : 0;
    if (link < 1 || link > 5 || !m_pView) return;
    m_pView->AddRow(*kLinkUrls[link - 1], QString(), QString());
    m_pView->LayoutColumns();
}

// Enter on a link adds its address and keeps the box open; elsewhere it presses OK.
bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QTreeWidgetItem* item = m_tree->currentItem();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item &&
            item->data(0, LinkRole).toInt() > 0) {
            OnTopicPicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CAboutDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_animating) startAnimation();
}

void CAboutDlg::done(int result) {
    stopAnimation();
    QDialog::done(result);
}

int CAboutDlg::shownFrame() const { return m_gate ? m_gate->shownFrame() : -1; }

void CAboutDlg::waitForLastAnimation() {
    std::thread& last = lastAnimation().thread;
    if (last.joinable()) last.join();
}

void CAboutDlg::startAnimation() {
    LastAnimation& last = lastAnimation();
    if (const auto running = last.gate.lock(); running && !running->isClosing()) {
        // Another About box is open and animating: this one shows the first picture still.
        m_picture->setPixmap(
            QPixmap::fromImage(AboutAnimation::picture(AboutAnimation::kFramePictures[0])));
        return;
    }
    waitForLastAnimation();
    m_picture->clear();
    m_gate = std::make_shared<AboutFrameGate>(m_picture);
    last.gate = m_gate;
    last.thread = std::thread([gate = m_gate] { AboutAnimation(stopEvent(), *gate).run(); });
    m_animating = true;
}

// Asks the thread to end without waiting for it, so the box closes at once; the thread only
// touches the shared gate from now on.
void CAboutDlg::stopAnimation() {
    if (!m_animating) return;
    m_animating = false;
    stopEvent().set();
    m_gate->close();
}
