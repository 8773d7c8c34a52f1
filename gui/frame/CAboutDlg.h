#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <memory>

class AboutFrameGate;
class AutoResetEvent;
class CQueueView;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The About box: a looping picture, the program's short help as a tree of topics, and five
// link items that each add a public test file to the queue.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTopicImageCount = 11;
    // Item data of the tree's items, column 0: 1 to 5 on the link items, 0 elsewhere.
    static constexpr int LinkRole = Qt::UserRole;

    explicit CAboutDlg(CQueueView* view, QWidget* parent = nullptr);
    ~CAboutDlg() override;

    // Asks the running animation thread to end; a successful test clears it again.
    static AutoResetEvent& stopEvent();
    // Waits until the animation thread of the last About box has ended; call it only once that
    // box has closed (its thread ends within one pause of that).
    static void waitForLastAnimation();

    QTreeWidget* tree() const { return m_tree; }
    QLabel* picture() const { return m_picture; }
    const std::array<QIcon, kTopicImageCount>& topicImages() const { return m_imlTopics; }
    // The animation frame last put on the picture, -1 before the first.
    int shownFrame() const;
    bool isAnimating() const { return m_animating; }

    // Adds the address of the current item to the queue when that item is a link.
    void OnTopicPicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildTree();
    QTreeWidgetItem* addTopic(QTreeWidgetItem* parent, const QString& text, int image);
    void addLink(QTreeWidgetItem* parent, int link, int image);
    void startAnimation();
    void stopAnimation();

    CQueueView* m_pView;
    std::array<QIcon, kTopicImageCount> m_imlTopics;
    QLabel* m_picture;
    QTreeWidget* m_tree;
    std::shared_ptr<AboutFrameGate> m_gate;
    bool m_animating = false;
};
